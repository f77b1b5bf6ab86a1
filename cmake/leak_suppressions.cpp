/// Linked into every program: the libraries whose own leaks the leak checker is not to report, one a line.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}

#if __has_feature(address_sanitizer)
/// Keeps the graphics driver loaded to the end. Once unloaded, whatever its globals point to would count as leaked.
extern "C" int dlclose(void*) {
    return 0;
}
#endif
