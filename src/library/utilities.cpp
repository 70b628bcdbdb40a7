// The exports around the services: errors, version, logs, certificates, the audit and the local updater.

#include "brax/validator.h"
#include "library/frame.h"
#include "platform/encoding.h"

using namespace kzr;

KZR_API void KZR_CALL kzrLiberarTexto(char16_t* texto) { LiberarTextoDoHost(texto); }

KZR_API void KZR_CALL kzrUsarExcecoes(int32_t ligado) { UsarExcecoes(ligado != 0); }

KZR_API char16_t* KZR_CALL GetUltimoErro() { return NovoTextoDoHost(UltimoErro()); }

KZR_API char16_t* KZR_CALL Versao() {
    return Proteger(TAoFalhar::novaExcecao, [] { return std::string(TkzrNFe::Versao); });
}

KZR_API int32_t KZR_CALL ObterCodigoUF(const char16_t* uf) {
    return ExportarSemIni(kNFeNovaExcecao, [&](TkzrNFe& nfe) { return nfe.ObterCodigoUF(Texto(uf)); });
}

KZR_API char16_t* KZR_CALL RemoverAcentos(const char16_t* texto) {
    return Proteger(TAoFalhar::mesmaExcecao, [&] { return kzr::RemoverAcentos(Texto(texto)); });
}

KZR_API char16_t* KZR_CALL ListarLogs(int32_t tipo, const char16_t* filtro, const char16_t* ini) {
    return Exportar(kNFe, ini, [&](TkzrNFe& nfe) { return TextoDelimitado(nfe.ListarLogs(tipo, Texto(filtro))); });
}

KZR_API char16_t* KZR_CALL LerLog(const char16_t* arquivo) {
    return ExportarSemIni(kNFe, [&](TkzrNFe& nfe) { return nfe.LerLog(Texto(arquivo)); });
}

KZR_API char16_t* KZR_CALL ObterCertificados(const char16_t* ini) {
    return Exportar(kNFe, ini, [&](TkzrNFe& nfe) { return TextoDelimitado(nfe.ListarCertificados()); });
}

KZR_API int32_t KZR_CALL RemoverCertificado(const char16_t* nome) {
    return ExportarSemIni(kNFe, [&](TkzrNFe& nfe) { return nfe.RemoverCertificado(Texto(nome)) ? -1 : 0; });
}

KZR_API char16_t* KZR_CALL GetVencimentoCertificado(const char16_t* ini) {
    return Exportar(kNFe, ini,
                    [&](TkzrNFe& nfe) { return FormatDateTime("dd/mm/yyyy", nfe.GetVencimentoCertificado()); });
}

KZR_API char16_t* KZR_CALL AuditarXml(const char16_t* xml, const char16_t* complemento, const char16_t* servidor,
                                      int16_t exibirRegras, int16_t exibirResposta, const char16_t* /*ignorado*/,
                                      const char16_t* ini) {
    TkzrQuorvex auditor;
    return Exportar(kNFe, ini, [&](TkzrNFe& nfe) {
        auditor.Servidor = Texto(servidor);
        auditor.ModoOperacao = auditor.Endereco().empty() ? moLocal : moCliente;
        nfe.ComponenteAuditor = &auditor;
        return nfe.AuditarXml(Texto(xml), Texto(complemento), Texto(servidor), exibirRegras != 0, exibirResposta != 0);
    });
}

KZR_API void KZR_CALL AtualizarVersao(const char16_t* versao, int32_t opcoes, const char16_t* ini) {
    Exportar(kNFeNovaExcecao, ini,
             [&](TkzrNFe& nfe) { nfe.AtualizarVersao(Texto(versao), static_cast<uint8_t>(opcoes)); });
}
