#pragma once

#include <string>
#include <string_view>

#include "platform/error.h"
#include "platform/format.h"

// Every exception takes its message and the error-log folder, where the empty text stands for the application folder.
// Making one of either branch appends a line to that branch's log.
namespace kzr {

inline constexpr std::string_view kLogErroNFe = "nfe_exception.log";
inline constexpr std::string_view kLogErroEventos = "nfeeventos_exception.log";

/// Appends a line to an error log. It never fails: a log that cannot be written must not hide the error itself.
/// The empty folder stands for that of the call under way (`TLogErroDaChamada`), else for the application folder.
void RegistrarErro(std::string_view classe, std::string_view mensagem, std::string_view diretorioLogErro,
                   std::string_view arquivoLog = kLogErroNFe) noexcept;

/// While it lives, the error lines of the calling thread that name no folder go to `diretorio`: an error found deep
/// below, where the settings are not at hand, still lands where the host looks for it.
class TLogErroDaChamada {
public:
    explicit TLogErroDaChamada(std::string diretorio = {});
    ~TLogErroDaChamada();
    TLogErroDaChamada(const TLogErroDaChamada&) = delete;
    TLogErroDaChamada& operator=(const TLogErroDaChamada&) = delete;

    /// Empty when none lives.
    static std::string_view Diretorio();
    /// For the rest of the call, once the settings have named the folder; nothing when no call is under way.
    static void Definir(std::string diretorio);

private:
    std::string diretorio_;
    TLogErroDaChamada* anterior_;
};

/// The root, which writes no log.
struct EkzrException : Exception {
    explicit EkzrException(std::string_view mensagem, std::string_view /*diretorioLogErro*/ = {})
        : Exception("EkzrException", mensagem) {}

protected:
    EkzrException(const char* classe, std::string_view mensagem, std::string_view diretorioLogErro,
                  std::string_view arquivoLog)
        : Exception(classe, mensagem) {
        RegistrarErro(classe, mensagem, diretorioLogErro, arquivoLog);
    }
};

// NOLINTBEGIN(bugprone-macro-parentheses)
#define KZR_EXCECAO(Classe, Base, ...)                                                           \
    struct Classe : Base {                                                                       \
        explicit Classe(std::string_view mensagem, std::string_view diretorioLogErro = {})       \
            : Classe(#Classe, mensagem, diretorioLogErro) {}                                     \
                                                                                                 \
    protected:                                                                                   \
        Classe(const char* classe, std::string_view mensagem, std::string_view diretorioLogErro) \
            : Base(classe, mensagem, diretorioLogErro __VA_OPT__(, ) __VA_ARGS__) {}             \
    }
// NOLINTEND(bugprone-macro-parentheses)

KZR_EXCECAO(EkzrNFeException, EkzrException, kLogErroNFe);
KZR_EXCECAO(EkzrNFeConfigException, EkzrNFeException);
KZR_EXCECAO(EkzrNFeSchemaValidationException, EkzrNFeException);
KZR_EXCECAO(EkzrNFeReportNotFoundException, EkzrNFeException);
KZR_EXCECAO(EkzrNFeLogException, EkzrNFeException);
KZR_EXCECAO(EkzrNFeLogNotFoundException, EkzrNFeException);
KZR_EXCECAO(EkzrNFeAddressException, EkzrNFeException);
KZR_EXCECAO(EkzrNFeMaxSizeException, EkzrNFeException);
KZR_EXCECAO(EkzrNFeEnviarNotaDestinatarioException, EkzrNFeException);
KZR_EXCECAO(EkzrNFeCheckParams, EkzrNFeException);
KZR_EXCECAO(EkzrNFeXmlDestinatario, EkzrNFeException);
KZR_EXCECAO(EkzrNFeNotaCanceladaDestinatario, EkzrNFeException);
KZR_EXCECAO(EkzrNFeEnviarNotaCanceladaDestinatario, EkzrNFeException);
KZR_EXCECAO(EkzrNFeEnviarManifestacaoDestinatario, EkzrNFeException);
KZR_EXCECAO(EkzrNFeVersaoManualException, EkzrNFeException);
KZR_EXCECAO(EkzrNFeVersaoEsquemaException, EkzrNFeException);
KZR_EXCECAO(EkzrNFEConvertDateException, EkzrNFeException);
KZR_EXCECAO(EkzrNFEConvertHoraException, EkzrNFeException);
KZR_EXCECAO(EkzrNFeCheckTXT, EkzrNFeException);
KZR_EXCECAO(EkzrChaveNFeException, EkzrNFeException);
KZR_EXCECAO(EkzrNFeIDInutilizacao, EkzrNFeException);
KZR_EXCECAO(EkzrNFeRuleException, EkzrNFeException);
KZR_EXCECAO(EkzrNFeModoOperacaoException, EkzrNFeException);
KZR_EXCECAO(EkzrNFeDirNotFoundException, EkzrNFeException);
KZR_EXCECAO(EkzrNFeDataSetException, EkzrNFeException);
KZR_EXCECAO(EkzrNFeDPecException, EkzrNFeException);
KZR_EXCECAO(EkzrNFeGerarIdCCeException, EkzrNFeException);
KZR_EXCECAO(EkzrNFeExportarPreverDanfeException, EkzrNFeException);
KZR_EXCECAO(EkzrSoapException, EkzrNFeException);
KZR_EXCECAO(EkzrFileNotFoundException, EkzrNFeException);
KZR_EXCECAO(EkzrCheckParams, EkzrNFeException);
KZR_EXCECAO(EkzrTemplateNotFoundException, EkzrNFeException);
KZR_EXCECAO(EkzrLogException, EkzrNFeException);
KZR_EXCECAO(EkzrSchemaValidationException, EkzrNFeException);
KZR_EXCECAO(EkzrCertStoreException, EkzrNFeException);
KZR_EXCECAO(EkzrSignatureException, EkzrNFeException);
KZR_EXCECAO(EkzrConfigINIException, EkzrNFeException);
KZR_EXCECAO(EkzrNFeDeprecatedException, EkzrNFeException);
KZR_EXCECAO(EkzrNFeAutoUpdaterException, EkzrNFeException);
KZR_EXCECAO(EkzrPrintDataPipelineException, EkzrNFeException);
KZR_EXCECAO(EkzrNFeReportException, EkzrNFeException);

KZR_EXCECAO(EkzrDataSetException, EkzrNFeDataSetException);
KZR_EXCECAO(EkzrDataSetLoadTemplateException, EkzrNFeDataSetException);
KZR_EXCECAO(EkzrDataSetFileNotFoundException, EkzrNFeDataSetException);
KZR_EXCECAO(EkzrNfeDataSetConfigException, EkzrNFeDataSetException);
KZR_EXCECAO(EkzrDataSetFieldNotFoundException, EkzrNFeDataSetException);
KZR_EXCECAO(EkzrNFeConvKD5, EkzrNFeDataSetException);

KZR_EXCECAO(EkzrNFeEventosException, EkzrException, kLogErroEventos);
KZR_EXCECAO(EkzrNFeEventosCNPJInvalidException, EkzrNFeEventosException);
KZR_EXCECAO(EkzrNFeEventosCPFInvalidException, EkzrNFeEventosException);
KZR_EXCECAO(EkzrNFeEventosCNPJCPFInvalidException, EkzrNFeEventosException);
KZR_EXCECAO(EkzrNFeEventosFusoHorarioInvalidException, EkzrNFeEventosException);
KZR_EXCECAO(EkzrNFeEventosDataHoraInvalidException, EkzrNFeEventosException);
KZR_EXCECAO(EkzrNFeEventosJustificativaInvalidException, EkzrNFeEventosException);
KZR_EXCECAO(EkzrNFeEventosTipoEventoException, EkzrNFeEventosException);
KZR_EXCECAO(EkzrNFeEventosNumeroProtException, EkzrNFeEventosException);
KZR_EXCECAO(EkzrNFeDFeUFInvalidaException, EkzrNFeEventosException);
KZR_EXCECAO(EkzrNFeDFeCNPJInvalidoException, EkzrNFeEventosException);
KZR_EXCECAO(EkzrNFeDFeChaveInvalidaException, EkzrNFeEventosException);
KZR_EXCECAO(EkzrNFeDFeCPFInvalidoException, EkzrNFeEventosException);
KZR_EXCECAO(EkzrNFeDFeNSUInvalidaException, EkzrNFeEventosException);
KZR_EXCECAO(EkzrNFeDescompactarXMLException, EkzrNFeEventosException);
KZR_EXCECAO(EkzrNFeDFeException, EkzrNFeEventosException);
KZR_EXCECAO(EkzrEventosException, EkzrNFeEventosException);
KZR_EXCECAO(EkzrEventoCheckParams, EkzrNFeEventosException);
KZR_EXCECAO(EkzrEventoFileNotFoundException, EkzrNFeEventosException);
KZR_EXCECAO(EkzrEventoXmlDestinatario, EkzrNFeEventosException);
KZR_EXCECAO(EkzrEventoMaxSizeException, EkzrNFeEventosException);
KZR_EXCECAO(EkzrEventoInvalidSigner, EkzrNFeEventosException);
KZR_EXCECAO(EkzrEventosAddressException, EkzrNFeEventosException);
KZR_EXCECAO(EkzrEventoLogNotFoundException, EkzrNFeEventosException);
KZR_EXCECAO(EkzrEventoRetException, EkzrNFeEventosException);
KZR_EXCECAO(EkzrCCeReportException, EkzrNFeEventosException);

#undef KZR_EXCECAO

/// Runs `acao`; whatever it raises becomes an `Excecao` whose message is `prefixo` followed by the one caught.
template <class Excecao, class Acao>
decltype(auto) FalharComo(std::string_view prefixo, std::string_view diretorioLogErro, Acao&& acao) {
    try {
        return acao();
    } catch (const std::exception& erro) {
        throw Excecao(std::string(prefixo) + erro.what(), diretorioLogErro);
    }
}

/// Runs work that follows the authority's answer. The answer must reach the host whatever happens, so a failure only
/// goes to the error log. Tells whether the work was done.
template <class Acao>
bool SemPerderResposta(std::string_view diretorioLogErro, std::string_view arquivoLog, Acao&& acao) {
    try {
        acao();
        return true;
    } catch (const std::exception& erro) {
        RegistrarErro(NomeDaClasse(erro),
                      Format("A resposta foi recebida, mas não pôde ser arquivada: %s", erro.what()), diretorioLogErro,
                      arquivoLog);
        return false;
    }
}

}  // namespace kzr
