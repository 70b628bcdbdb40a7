/* A host that lives in a folder of its own, as an interpreter does, and loads the library from another folder.
   Arguments: the library and a KD5 file. It converts the file with the default INI file and writes the result. */
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <uchar.h>

typedef char16_t* (*TConverter)(const char16_t*, const char16_t*, int32_t, const char16_t*, const void*, const void*);
typedef char16_t* (*TErro)(void);
typedef void (*TExcecoes)(int32_t);
typedef void (*TLiberar)(char16_t*);

/* The tests' paths are ASCII. */
static char16_t* Largo(const char* texto) {
    const size_t tamanho = strlen(texto);
    char16_t* largo = calloc(tamanho + 1, sizeof(char16_t));
    for (size_t i = 0; i < tamanho; ++i) largo[i] = (unsigned char)texto[i];
    return largo;
}

/* ISO C has no cast from an object pointer to a function pointer; POSIX makes the copy valid. */
static void Simbolo(void* biblioteca, const char* nome, void* funcao) {
    void* endereco = dlsym(biblioteca, nome);
    memcpy(funcao, &endereco, sizeof endereco);
}

static void Escrever(const char16_t* texto) {
    for (; texto && *texto; ++texto) putchar(*texto < 0x80 ? (char)*texto : '?');
    putchar('\n');
}

int main(int argc, char** argv) {
    if (argc != 3) return puts("usage: outside_host library kd5"), 2;
    void* biblioteca = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!biblioteca) return printf("dlopen: %s\n", dlerror()), 1;
    TExcecoes excecoes = NULL;
    TConverter converter = NULL;
    TErro erro = NULL;
    TLiberar liberar = NULL;
    Simbolo(biblioteca, "kzrUsarExcecoes", &excecoes);
    Simbolo(biblioteca, "kzrLiberarTexto", &liberar);
    Simbolo(biblioteca, "ConverterLoteParaXml", &converter);
    Simbolo(biblioteca, "GetUltimoErro", &erro);
    if (!excecoes || !converter || !erro || !liberar) return puts("missing exports"), 1;

    excecoes(0);
    char16_t* arquivo = Largo(argv[2]);
    char16_t* xml = converter(arquivo, NULL, 1, NULL, NULL, NULL);
    free(arquivo);
    char16_t* texto = xml ? xml : erro();
    Escrever(texto);
    liberar(texto);
    return xml ? 0 : 1;
}
