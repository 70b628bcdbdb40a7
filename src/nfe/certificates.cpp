#include "nfe/custom_nfe.h"

namespace kzr {

void TkzrCustomNFe::CarregarCertificado() {
    ContarFalha("CheckCertificate",
                [&] { ComPrefixo<EkzrCertStoreException>("", [&] { GetBrax().CarregarCertificado(); }); });
}

std::vector<std::string> TkzrCustomNFe::ListarCertificados() {
    return Operacao("ListarCertificados", [&] {
        return ComPrefixo<EkzrCertStoreException>("", [&] { return GetBrax().ListarCertificados(); });
    });
}

TDataHora TkzrCustomNFe::GetVencimentoCertificado() {
    return Operacao("GetVencimentoCertificado", [&] {
        return ComPrefixo<EkzrCertStoreException>("", [&] { return GetBrax().VencimentoCertificado(); });
    });
}

bool TkzrCustomNFe::RemoverCertificado(std::string_view nome) {
    return Operacao("RemoverCertificado", [&] {
        return ComPrefixo<EkzrCertStoreException>("", [&] { return GetBrax().RemoverCertificado(nome); });
    });
}

}  // namespace kzr
