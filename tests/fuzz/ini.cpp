#include "fuzz/harness.h"
#include "nfe/nfe.h"
#include "platform/files.h"
#include "platform/ini_file.h"

// An nfeConfig.ini as a host hands it over, and the parser's promise to keep what it was told to write.
KZR_ALVO(ini) {
    using namespace kzr;
    TIniFile ini(entrada);
    ini.ReadSection("NFE");
    ini.WriteString("NFE", "Fuzz", "a = b ; c");
    fuzz::Exigir(TIniFile(ini.Texto()).ReadString("NFE", "Fuzz") == "a = b ; c", "a key written reads back");

    const auto arquivo = fuzz::Casa() + "fuzz.ini";
    SalvarArquivo(entrada, arquivo, {.duravel = false});
    TkzrNFe nfe;
    nfe.LoadConfig(arquivo);
    nfe.CheckConfig();
}
