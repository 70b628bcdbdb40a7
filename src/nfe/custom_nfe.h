#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brax/brax.h"
#include "brax/gov_utils.h"
#include "danfe/danfe.h"
#include "danfe/other_documents.h"
#include "danfe/print_params.h"
#include "foundation/exceptions.h"
#include "foundation/types.h"
#include "platform/text.h"

namespace kzr {

class TSecaoIni;
struct TkzrQuorvex;

/// A document on its way to the DANFE component.
struct TPedidoDeImpressao {
    std::string Xml;
    TParametrosImpressao Parametros;
};

/// What the NF-e component and its contingency variants share: the settings, the folders, the certificate, the logs and
/// the usage counts. An object serves one thread; the exported functions make one for each call.
class TkzrCustomNFe {
public:
    static constexpr std::string_view Versao = "14.1.6.120";
    static constexpr std::string_view kAcentosPadrao = "áéíóúàèìòùâêîôûäëïöüãõñçÁÉÍÓÚÀÈÌÒÙÂÊÎÔÛÄËÏÖÜÃÕÑÇºª";

    TkzrCustomNFe();
    virtual ~TkzrCustomNFe();
    TkzrCustomNFe(const TkzrCustomNFe&) = delete;
    TkzrCustomNFe& operator=(const TkzrCustomNFe&) = delete;

    // Settings that only store; docs/configuration.md describes them

    std::string CNPJ;
    std::string CnpjSoftwareHouse;
    std::string TokenSoftwareHouse;
    std::string IdCSRT;
    std::string CSRT;
    TAmbienteKind Ambiente = akHomologacao;
    TModoOperacao ModoOperacao = moNormal;
    std::string CaracteresRemoverAcentos{kAcentosPadrao};

    TCertificadoKind TipoCertificado = ckMemory;
    std::string CaminhoCertificado;
    std::string NomeCertificado;
    std::string SenhaCertificado;
    std::string PinCode;

    int TimeOut = 0;
    bool ConexaoSegura = false;
    bool IgnoreInvalidCertificates = false;
    std::string Proxy;
    std::string Usuario;
    std::string Senha;
    std::string HttpLibs;

    bool AtualizarArquivoServidores = false;
    bool ValidarEsquemaAntesEnvio = false;
    bool SalvarLogsEmDisco = true;
    bool DiagnosticMode = false;

    bool AnexarDanfePDF = false;
    bool DanfeSimplificado = false;
    bool ValidarSubreport = false;
    TDanfeSettings DanfeSettings;
    TkzrEmailSettings EmailSettings;

    /// The validator that `AuditarXml` works with; it stays the host's.
    TkzrQuorvex* ComponenteAuditor = nullptr;

    TOnLogEventNFe OnLog;
    TOnCheckCertificateEventNFe OnCheckCertificate;
    /// What the last failed schema check found.
    std::vector<std::string> ErrosValidador;

    // Settings with rules (custom_nfe.cpp). A folder comes back as a full path that ends with a separator.

    const std::string& UF() const { return uf_; }
    void SetUF(std::string_view uf);
    std::string_view CodigoUF() const;
    TVersaoManual VersaoManual() const { return versaoManual_; }
    virtual void SetVersaoManual(TVersaoManual versao) { versaoManual_ = versao; }

    std::string DiretorioLog();
    void SetDiretorioLog(std::string_view diretorio) { diretorioLog_ = diretorio; }
    std::string DiretorioLogErro() const;
    void SetDiretorioLogErro(std::string_view diretorio);
    std::string DiretorioTemporario() const;
    void SetDiretorioTemporario(std::string_view diretorio);
    /// With the subfolder of the manual version, like the next.
    std::string DiretorioTemplates() const;
    void SetDiretorioTemplates(std::string_view diretorio) { diretorioTemplates_ = diretorio; }
    std::string DiretorioEsquemas() const;
    void SetDiretorioEsquemas(std::string_view diretorio) { diretorioEsquemas_ = diretorio; }

    virtual void CheckConfig();
    std::string LoadTemplate(std::string_view nome) const;
    /// The file of a report template: `modelo` itself, else that or `padrao` in the templates' Danfe folder.
    std::string ObterArquivoModelo(std::string_view descricao, std::string_view modelo, std::string_view padrao) const;

    // The INI file (configuration.cpp)

    /// The section that holds the component's own keys.
    std::string SectionINI = "NFE";

    virtual void LoadConfig(std::string_view nome);
    virtual void LoadConfigContent(TIniFile& ini);
    /// Without a name, into the file last loaded or saved.
    virtual void SaveConfig(std::string_view nome);
    virtual void SaveConfigContent(TIniFile& ini);
    static std::string ResolverArquivoIni(std::string_view nome);

    // The server lists (server_lists.cpp)

    std::string ArquivoServidoresHom() const;
    void SetArquivoServidoresHom(std::string_view arquivo) { arquivoServidoresHom_ = arquivo; }
    std::string ArquivoServidoresProd() const;
    void SetArquivoServidoresProd(std::string_view arquivo) { arquivoServidoresProd_ = arquivo; }
    /// The list of the environment.
    std::shared_ptr<const TIniFile> GetServidoresIni() const;
    /// Downloads both lists anew when either is four hours old. It never fails: the lists at hand then serve.
    void UpdateIniServidores();

    // Certificates (certificates.cpp)

    void CarregarCertificado();
    std::vector<std::string> ListarCertificados();
    TDataHora GetVencimentoCertificado();
    bool RemoverCertificado(std::string_view nome);

    // Request and response logs (logs.cpp)

    /// An empty `nome` is made up from the type and the id.
    void SalvarLog(std::string_view conteudo, std::string_view tipo, std::string_view id = {},
                   std::string_view nome = {});
    std::vector<std::string> ListarLogs(int32_t tipo, std::string_view filtro);
    std::string LerLog(std::string_view arquivo);

    // Usage counts (telemetry.cpp). They never make an operation fail.

    bool TelemetriaAtiva() const;
    void RegistrarTelemetria(std::string_view operacao);
    void RegistrarErroTelemetria(std::string_view operacao, std::string_view classe);

    // Services. Each getter hands the current settings over.

    TkzrBrax& GetBrax();
    TkzrGovUtils& GetGovUtils();
    TkzrNFeDanfe& GetDanfe();

protected:
    /// The frame of every operation: counts its use, runs it, and counts its failure.
    template <class Acao>
    decltype(auto) Operacao(std::string_view nome, Acao&& acao) {
        RegistrarTelemetria(nome);
        return ContarFalha(nome, acao);
    }

    template <class Acao>
    decltype(auto) ContarFalha(std::string_view nome, Acao&& acao) {
        try {
            return acao();
        } catch (const std::exception& erro) {
            RegistrarErroTelemetria(nome, NomeDaClasse(erro));
            throw;
        }
    }

    /// Whatever `acao` raises becomes an `Excecao` with `prefixo` before its message.
    template <class Excecao = EkzrNFeException, class Acao>
    decltype(auto) ComPrefixo(std::string_view prefixo, Acao&& acao) const {
        try {
            return acao();
        } catch (const std::exception& erro) {
            Falhar<Excecao>("%s%s", prefixo, erro.what());
        }
    }

    template <class Excecao = EkzrNFeException, class... Valores>
    [[noreturn]] void Falhar(std::string_view formato, const Valores&... valores) const {
        throw Excecao(Format(formato, valores...), DiretorioLogErro());
    }

    /// Raises `EkzrNFeCheckParams` with `formato` when the value holds an accent.
    void ChecarSemAcentos(std::string_view valor, std::string_view formato) const;

    /// Lists the component's keys, once for both reading and writing; a variant adds its own.
    virtual void TrocarConfiguracoes(TSecaoIni& ini);
    /// For the contingency variants, whose server lists are named after their section.
    void TrocarListasProprias(TSecaoIni& ini);
    virtual std::string ObterDiretorioVersao(std::string_view diretorio) const;
    virtual std::string ObterDiretorioTemplatesUF() const;

    /// The list file of the environment.
    std::string ArquivoServidores() const;
    void ChecarServidores() const;

    /// Logs an answer and then does what follows from it. Nothing here keeps the answer from the host.
    void ArquivarResposta(std::string_view resposta, std::string_view tipo, std::string_view id,
                          const std::function<void()>& depois = {}, std::string_view nome = {});

    TkzrQuorvex& ChecarComponenteAuditor();

    void ValidarEsquema(std::string_view xml, std::string_view comando);
    std::string ObterArquivoEsquema(std::string_view comando) const;
    /// Signs the element of that name; `id` is the document's first when none is given.
    std::string AssinarElemento(std::string_view xml, std::string_view elemento, std::string_view id = {});

    // Printing (print_settings.cpp)

    /// The text, or the content of the file that it names, without declarations and line breaks.
    static std::string CarregarXmlOuArquivo(std::string_view xml);
    /// `DanfeSettings` as print parameters, with the file of each template.
    TParametrosImpressao ObterParametrosDanfe(bool semLogotipo = false) const;
    /// A template that is named serves for portrait and landscape alike.
    static void DefinirModelo(TParametrosImpressao& parametros, std::string_view modelo);
    /// The same, with the simplified DANFE's template as the default when that is configured and fits the invoice.
    void ChecarModeloDanfeSimplificado(TParametrosImpressao& parametros, std::string_view modelo,
                                       const TDocumentoImpresso& documento) const;
    /// The DANFE component, ready for an action.
    TkzrNFeDanfe& DanfeCom(TPedidoDeImpressao pedido);
    void ImprimirEm(TPedidoDeImpressao pedido, std::string_view impressora);
    void ExportarPara(TPedidoDeImpressao pedido, int formato, std::string_view arquivo);

    TNFeData dados_;
    /// As configured, without the version subfolder.
    std::string diretorioTemplates_;
    std::string diretorioEsquemas_;

private:
    void CarregarConfiguracoes(const TIniFile& ini);
    void SalvarConfiguracoes(TIniFile& ini);
    void ContarUso(std::string_view contador, std::string_view semCnpj);

    std::string uf_;
    TVersaoManual versaoManual_ = vm60;
    std::string diretorioLog_;
    std::string diretorioLogErro_;
    std::string diretorioTemporario_;
    std::string arquivoServidoresHom_;
    std::string arquivoServidoresProd_;
    /// Where `SaveConfig` writes when given no name: nothing before any load or save, empty after one in memory.
    std::optional<std::string> arquivoIni_;

    TkzrBrax brax_;
    TkzrGovUtils govUtils_;
    TkzrNFeDanfe danfe_;
};

}  // namespace kzr
