/*
 * Audits an XML text and returns the report as text or JSON, or shows a report in the viewer. In
 * local mode Examinar parses the text, finds its schema and gathers the errors in a TLaudo, which
 * ComoTexto or ComoJson writes out. In any other mode the text is posted as a form to the address
 * that Endereco works out, and the answer is the report. For display, ParaLeitura reads the JSON
 * that ComoJson writes back into a TLaudo, so a change to its keys must be made in both.
 */
#include "brax/validator.h"

#include <nlohmann/json.hpp>

#include "brax/net/http.h"
#include "brax/preview.h"
#include "brax/report/html.h"
#include "brax/xml/schema.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/text.h"

namespace kzr {
namespace {

using TJson = nlohmann::ordered_json;

// The outcome of one audit; an empty Erros means that the document passed.
struct TLaudo {
    /// Empty for a text that is no XML.
    std::string Esquema;
    std::vector<TErroXml> Erros;
};

/// The document's version tells its manual, so each manual's folder is tried, the newest first.
std::string AcharEsquema(const TDocumentoXml& documento, std::string_view diretorio) {
    const auto nome = NomeDoEsquema(documento);
    std::vector<std::string> pastas{CaminhoCompleto(diretorio)};
    const auto dentro = ListarDiretorio(diretorio, "vm*");
    for (auto manual = dentro.rbegin(); manual != dentro.rend(); ++manual) {
        pastas.insert(pastas.end(), {*manual, JuntarCaminho(*manual, "DPEC")});
    }
    // With manuals vmA and vmB listed in that order, the search goes: the folder itself, vmB,
    // vmB/DPEC, vmA, vmA/DPEC. The first file that exists wins, so a match in the folder itself
    // hides those of the manuals.
    for (const auto& pasta : pastas) {
        if (auto arquivo = EsquemaDoDocumento(documento, pasta); ArquivoExiste(arquivo)) return arquivo;
    }
    throw EkzrBraxError(Format("Arquivo de esquema não encontrado: %s, em %s", nome, pastas.front()));
}

TLaudo Examinar(std::string_view xml, std::string_view diretorioEsquemas) {
    std::optional<TDocumentoXml> documento;
    try {
        documento.emplace(xml);
    } catch (const EkzrBraxError& erro) {
        // A text that does not parse becomes a finding of the report, while a schema that cannot
        // be found, further down, still raises to the caller.
        return {.Erros = {{.Motivo = erro.what()}}};
    }
    if (const auto raiz = documento->Raiz(); raiz.Nome() == "infNFe") {
        // An invoice as the converter gives it: judged as signing will wrap it, the signature aside.
        auto laudo = Examinar(
            Concatenar(R"(<NFe xmlns="http://www.portalfiscal.inf.br/nfe">)", documento->Trecho(raiz), "</NFe>"),
            diretorioEsquemas);
        // An invoice not yet signed lacks the Signature child, which is reported against NFe;
        // other errors on NFe stay. The wrapped text has NFe as its root, so the recursion goes
        // one level deep.
        std::erase_if(laudo.Erros, [](const auto& e) { return e.Elemento == "NFe" && Contem(e.Motivo, "Signature"); });
        return laudo;
    }
    const auto esquema = AcharEsquema(*documento, diretorioEsquemas);
    return {std::string(ExtrairNomeArquivo(esquema)), ErrosDeEsquema(*documento, esquema)};
}

/// What comes from the document must not pass for one more finding.
std::string Citado(std::string_view texto) { return Substituir(texto, kRejeicao, "rejeição"); }

// A reason that itself quotes "Rejeição" gets it in lower case, so counting the word in a report
// gives the number of findings.
std::string Mensagem(const TErroXml& erro) { return Concatenar(kRejeicao, ": ", Citado(erro.Motivo)); }

std::string ComoTexto(const TLaudo& laudo, bool comEsquema) {
    std::string texto = laudo.Erros.empty() ? Concatenar("Nenhum erro encontrado.", kCrLf) : "";
    for (const auto& erro : laudo.Erros) texto += Concatenar(Mensagem(erro), kCrLf);
    return comEsquema && !laudo.Esquema.empty() ? Concatenar(texto, "Esquema: ", laudo.Esquema, kCrLf) : texto;
}

std::string ComoJson(const TLaudo& laudo, bool comEsquema) {
    TJson json{{"valido", laudo.Erros.empty()}, {"erros", TJson::array()}};
    for (const auto& erro : laudo.Erros) {
        json["erros"].push_back(
            {{"linha", erro.Linha}, {"elemento", Citado(erro.Elemento)}, {"mensagem", Mensagem(erro)}});
    }
    if (comEsquema) json["esquema"] = laudo.Esquema;
    // Written on one line; bytes that are not UTF-8 are replaced, where the default handler would
    // throw.
    return json.dump(-1, ' ', false, TJson::error_handler_t::replace);
}

/// One of our JSON reports in words; any other answer as it came.
std::string ParaLeitura(std::string_view resposta) {
    const auto json = nlohmann::json::parse(resposta, nullptr, false);
    try {
        TLaudo laudo{json.value("esquema", "")};
        for (const auto& erro : json.at("erros")) {
            // The opening word comes off here because ComoTexto puts it on again: left in,
            // "Rejeição: x" would come out as "Rejeição: rejeição: x".
            laudo.Erros.push_back({.Motivo = SubstituirPrimeira(erro.at("mensagem").get<std::string>(),
                                                                Concatenar(kRejeicao, ": "), "")});
        }
        // A report whose verdict contradicts its list is not taken for ours and is shown as it
        // came.
        if (json.at("valido").get<bool>() == laudo.Erros.empty()) return ComoTexto(laudo, true);
    } catch (const nlohmann::json::exception&) {
        // A service answers in a form of its own.
    }
    return std::string(resposta);
}

}  // namespace

std::string TkzrQuorvex::Endereco() const {
    if (!Servidor.empty()) return Servidor;
    const auto endereco = ajustes::EnderecoValidador();
    const size_t esquema = endereco.find("://");
    const auto maquina = std::string_view(endereco).substr(esquema == endereco.npos ? 0 : esquema + 3);
    if (maquina.empty() || Contem(maquina, "/")) return endereco;
    // A bare "host" becomes "host:8181/validadorgui/validar", while "host:9000" keeps its port and
    // just gets the path. The colons in "[::1]" are no port, which the closing bracket tells, so
    // it gets 8181 too.
    return Concatenar(endereco, Contem(maquina, ":") && !maquina.ends_with(']') ? "" : ":8181",
                      "/validadorgui/validar");
}

std::string TkzrQuorvex::Validar(std::string_view xml, std::string_view complemento) const {
    if (ModoOperacao == moLocal) {
        const auto laudo = Examinar(xml, DiretorioEsquemas);
        return (TipoResposta == trJSON ? ComoJson : ComoTexto)(laudo, ExibirRegrasValidacao);
    }
    const auto url = Endereco();
    if (url.empty()) throw EkzrBraxError("O endereço do serviço de validação não foi informado");
    // TipoResposta and LinguagemResposta travel as their enum numbers, trJSON as 1, so reordering
    // those enums changes the request. Estagio is mapped apart: 2 for esTeste, otherwise 1.
    const auto corpo = CodificarFormulario({
        {"Xml", xml},
        {"Complemento", complemento},
        {"CodigoProduto", std::to_string(CodigoProduto)},
        {"Estagio", Estagio == esTeste ? "2" : "1"},
        {"TipoResposta", std::to_string(TipoResposta)},
        {"LinguagemResposta", std::to_string(LinguagemResposta)},
        {"ExibirRegrasValidacao", ExibirRegrasValidacao ? "1" : "0"},
        {"TemplateHtml", TemplateHtml},
        {"HtmlBaseUrl", HtmlBaseUrl},
    });
    auto resposta = EnviarHttp({.Url = url,
                                .Corpo = corpo,
                                .Cabecalhos = {"Content-Type: application/x-www-form-urlencoded; charset=utf-8"},
                                .Usuario = Login,
                                .Senha = Senha,
                                .TimeOut = Timeout});
    // Without a finding in it, no report at all would read as a clean one.
    if (EmBranco(resposta)) throw EkzrBraxError("O serviço de validação deu uma resposta vazia");
    return DecodificarTexto(std::move(resposta));
}

// Always as text: neither the document nor a service gets to run a script in the user's browser.
void TkzrQuorvex::Metodo15(std::string_view resposta) const {
    const auto medida = [](int pixels) { return pixels > 0 ? Format("%dpx", pixels) : "auto"; };
    MostrarNoVisualizador(
        Format(
            R"(<!DOCTYPE html><html lang="pt-BR"><meta charset="utf-8"><title>Auditoria do XML</title>)"
            R"(<h1>Auditoria do XML</h1><pre style="width:%s;height:%s;overflow:auto;white-space:pre-wrap">%s</pre></html>)",
            medida(WidthHtml), medida(HeigthHtml), relatorio::EscaparHtml(ParaLeitura(resposta))),
        "html");
}

}  // namespace kzr
