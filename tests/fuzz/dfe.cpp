#include <filesystem>

#include "brax/gov_utils.h"
#include "fuzz/harness.h"
#include "nfe/nfe.h"
#include "platform/text.h"

// An answer of the distribution service, filed as the host files it. A second part after a NUL is a document, which
// goes compressed wherever the answer says {docZip}: so the fuzzer reaches what lies inside the archives too.
KZR_ALVO(dfe) {
    using namespace kzr;
    namespace fs = std::filesystem;
    const auto [resposta, documento] = fuzz::Partes(entrada);
    const auto entradas = [] { return std::distance(fs::directory_iterator(fuzz::Casa()), fs::directory_iterator()); };
    const auto antes = entradas();
    const auto limpar = [] { fs::remove_all(fuzz::Casa() + "DFe"); };
    try {
        TkzrNFe nfe;
        nfe.TratarXMLRetornoDFe(Substituir(resposta, "{docZip}", TkzrGovUtils::CompactarGZipBase64(documento)), "DFe");
    } catch (...) {
        limpar();
        throw;
    }
    limpar();
    fuzz::Exigir(entradas() == antes, "documents are filed only in the folder given");
}
