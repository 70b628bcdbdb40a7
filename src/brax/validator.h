#pragma once

#include <string>
#include <string_view>

namespace kzr {

enum TEstagio { esProducao, esTeste };
enum TResposta { trTexto, trJSON };
enum TLinguagem { tlHtml, tlJavaScript };
enum TModoOperacaoQuorvex { moLocal, moCliente };

/// Opens each finding of a report, and stands nowhere else in it: callers count the word.
inline constexpr std::string_view kRejeicao = "Rejeição";

/// The XML validator: it audits a document against the schemas here, or has a validation service do it.
/// A failing call raises `EkzrBraxError`.
struct TkzrQuorvex {
    TModoOperacaoQuorvex ModoOperacao = moLocal;
    TResposta TipoResposta = trTexto;
    /// The report also tells what the document was held against.
    bool ExibirRegrasValidacao = false;
    /// Left by the component's audit.
    std::string TotalRejeicao;

    /// For the local mode: the folder that holds those of the manuals, or one of them.
    std::string DiretorioEsquemas;

    // For the client mode

    /// Empty for the address that the deployment names.
    std::string Servidor;
    std::string Login;
    std::string Senha;
    /// In milliseconds.
    int Timeout = 120000;
    int CodigoProduto = 0;
    TEstagio Estagio = esProducao;
    TLinguagem LinguagemResposta = tlHtml;
    std::string TemplateHtml;
    std::string HtmlBaseUrl;

    /// The size in pixels of the report that is shown; 0 leaves it to the viewer.
    int HeigthHtml = 0;
    int WidthHtml = 0;

    // Kept for the hosts that set them; the validator reads none.

    std::string DiretorioTemplates;
    std::string DiretorioRegras;
    std::string DiretorioLogErro;
    bool AtualizarRegrasAutomaticamente = true;
    std::string ServidorProxy;
    int PortaProxy = 0;
    std::string UsuarioProxy;
    std::string SenhaProxy;

    /// Where the client mode posts; empty when neither `Servidor` nor the deployment names a service.
    std::string Endereco() const;
    /// The report. `complemento` only goes to a service.
    std::string Validar(std::string_view xml, std::string_view complemento) const;
    /// Shows a report in the desktop's viewer.
    void Metodo15(std::string_view resposta) const;
};

}  // namespace kzr
