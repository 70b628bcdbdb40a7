/* Built by Clang for Microsoft's ABI: what catches the DLL's failures shares nothing with the compiler of the DLL. */

/* The code of the structured exception that the function raised, or 0. */
unsigned long Capturar(void (*funcao)(void*), void* argumento) {
    __try {
        funcao(argumento);
        return 0;
    } __except (1) {
        return _exception_code();
    }
}
