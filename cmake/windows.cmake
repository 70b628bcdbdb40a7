# On Windows every library is static, so that the DLL is one file that imports only what the system has.
add_link_options(-static)
add_compile_definitions(_WIN32_WINNT=0x0601 NOMINMAX CURL_STATICLIB LIBXML_STATIC PCRE2_STATIC)
link_libraries(comdlg32 crypt32 ncrypt windowscodecs winspool)

# A static library does not bring what it needs itself.
target_link_libraries(OpenSSL::Crypto INTERFACE crypt32 ws2_32)
target_link_libraries(CURL::libcurl INTERFACE OpenSSL::SSL ZLIB::ZLIB bcrypt)
