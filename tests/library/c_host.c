/* A host that cannot catch exceptions sees a result and an error. */
#include <stdio.h>
#include <string.h>

#include "kzrnfe.h"

/* Takes ownership of texto and frees it, so a call's result can be passed straight in. NULL counts
   as no match. */
static int Comeca(char16_t* texto, const char16_t* inicio, size_t bytes) {
    const int comeca = texto && memcmp(texto, inicio, bytes) == 0;
    kzrLiberarTexto(texto);
    return comeca;
}

/* The size is in bytes without the terminator, so this compares a prefix. */
#define COMECA(texto, inicio) Comeca(texto, inicio, sizeof(inicio) - sizeof(char16_t))
/* The comma makes main return 1, whatever puts returns. */
#define EXIGIR(condicao) \
    if (!(condicao)) return puts("failed: " #condicao), 1

int main(void) {
    kzrUsarExcecoes(0);
    EXIGIR(COMECA(Versao(), u"14.1.6.120"));
    EXIGIR(ObterCodigoUF(u"SP") == 35 && GetUltimoErro() == NULL);
    EXIGIR(ObterCodigoUF(u"XX") == 0);
    EXIGIR(COMECA(GetUltimoErro(), u"EkzrNFeException, UF XX"));
    EXIGIR(StatusDoServico(NULL, 7) == NULL);
    EXIGIR(COMECA(GetUltimoErro(), u"EkzrNFeCheckParams, Tipos"));
    return 0;
}
