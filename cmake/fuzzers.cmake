# The fuzzers of tools/fuzzers/, one program each, which only the fuzz flavour builds. tools/fuzz runs them.

function(add_fuzzer name)
    add_executable(fuzz-${name} tools/fuzzers/${name}.cpp cmake/leak_suppressions.cpp)
    target_compile_options(fuzz-${name} PRIVATE ${PCH_COMMON})
    target_link_options(fuzz-${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(fuzz-${name} PRIVATE ${ARGN})
    set_property(GLOBAL APPEND PROPERTY FUZZERS fuzz-${name})
endfunction()

add_fuzzer(json_reader ${ENGINE} test_headers)
add_fuzzer(rich_text ${ENGINE})
add_fuzzer(cipher_texts ${ENGINE})
# Only these two of the game's own files: the ciphers and compressed texts of its settings and remote values.
target_sources(fuzz-cipher_texts PRIVATE src/game/foundation/aes_encryption.cpp src/game/foundation/gzip_compressor.cpp)
add_fuzzer(backend_requests ${BACKEND} ${ENGINE})
# The game's records of what the server and the download service send.
add_fuzzer(event_windows ${GAME} ${BACKEND})
add_fuzzer(downloaded_templates ${GAME} ${BACKEND})
add_fuzzer(special_offer_calendar ${GAME} ${BACKEND})
add_fuzzer(special_offer_calendar_gzip ${GAME} ${BACKEND})

get_property(fuzzers GLOBAL PROPERTY FUZZERS)
add_custom_target(fuzzers DEPENDS ${fuzzers})
