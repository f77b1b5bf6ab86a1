/// Linked into every program: the libraries whose own leaks the leak checker is not to report, one a line.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
