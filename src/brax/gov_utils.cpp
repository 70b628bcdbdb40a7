/*
 * Validates XML against schemas, queries it by XPath, saves request and response logs and verifies
 * CPF and CNPJ numbers, leaving parsing and file access to the XML and platform functions. Each
 * XML call here parses its text afresh and keeps no document. The two schema checks share one
 * member, the error text, which they clear before parsing and fill before they raise. Saving a log
 * is steered by the public switch and callback.
 */
#include "brax/gov_utils.h"

#include <algorithm>

#include "brax/crypto/digest.h"
#include "brax/xml/document.h"
#include "brax/xml/schema.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kzr {
namespace {

/// Whether the last two characters are the modulo-11 digits of those before. A letter is worth its code less 48.
bool DigitosConferem(std::string_view documento, int maiorPeso) {
    // A run of one digit passes the sums, but is never issued.
    if (documento.find_first_not_of(documento.front()) == documento.npos) return false;
    // Weights start at 2 on the right, rise leftwards and begin again at 2 after `maiorPeso`. The
    // second pass takes in the first check digit. With `maiorPeso` 11, 123456789 sums to 210,
    // remainder 1, so the first digit is 0; 1234567890 then sums to 255, remainder 2, so the
    // second is 9.
    for (const size_t posicao : {documento.size() - 2, documento.size() - 1}) {
        int soma = 0;
        for (size_t i = 0; i < posicao; ++i) {
            soma += (documento[posicao - 1 - i] - '0') * (2 + static_cast<int>(i) % (maiorPeso - 1));
        }
        // A letter is worth 17 or more, so both check characters can only be digits.
        if (documento[posicao] - '0' != (soma % 11 < 2 ? 0 : 11 - soma % 11)) return false;
    }
    return true;
}

// `erros` must come in empty, since its content decides the outcome. It belongs to the caller, so
// the full list outlives the exception, whose message joins the errors into one line.
void Validar(const TDocumentoXml& documento, std::string_view arquivoXsd, std::string& erros) {
    for (const auto& erro : ErrosDeEsquema(documento, arquivoXsd)) erros += Concatenar(erro.Motivo, kCrLf);
    if (erros.empty()) return;
    throw EkzrBraxError(Format("O XML não atende ao esquema %s: %s", ExtrairNomeArquivo(arquivoXsd),
                               Substituir(Trim(erros), kCrLf, " ")));
}

}  // namespace

std::string TkzrGovUtils::NomeArquivoLog(std::string_view tipo, std::string_view id) {
    constexpr size_t kMaiorId = 48;
    // Without an id its dash goes too, so the unique part and the type stay one dash apart.
    return NomeDeArquivoSeguro(
        Concatenar(NomeUnico(), id.empty() ? "" : "-", Copiar(id, 1, kMaiorId), "-", tipo, ".xml"));
}

void TkzrGovUtils::SalvarLog(std::string_view conteudo, std::string_view tipo, std::string_view id,
                             std::string_view nome, std::string_view diretorio) const {
    if (!GerarLog) return;
    const auto arquivo = ArquivoNoDiretorio(diretorio, nome.empty() ? NomeArquivoLog(tipo, id) : nome);
    // A send log may be the only copy of a signed document, so a new one is written whole and flushed.
    if (ArquivoExiste(arquivo)) {
        AdicionarLinhaArquivo(conteudo, arquivo);
    } else {
        // The line break keeps text appended later off the last line of this one.
        SalvarArquivo(Concatenar(conteudo, kCrLf), arquivo);
    }
    // Called last, so the file is already there; a write that raises calls nothing.
    if (OnLog) OnLog(tipo, id, arquivo);
}

void TkzrGovUtils::ValidarEsquemaArquivo(std::string_view xml, std::string_view ns, std::string_view arquivoXsd) {
    // Cleared before parsing, so that a text that cannot be parsed does not leave the errors of
    // the previous check behind.
    errosValidacao_.clear();
    const TDocumentoXml documento(xml);
    if (documento.Raiz().Namespace() != ns) {
        errosValidacao_ = Format("O elemento %s não está no namespace %s", documento.Raiz().Nome(), ns);
        throw EkzrBraxError(errosValidacao_);
    }
    Validar(documento, arquivoXsd, errosValidacao_);
}

void TkzrGovUtils::ValidarEsquemaDiretorio(std::string_view xml, std::string_view diretorio) {
    errosValidacao_.clear();
    const TDocumentoXml documento(xml);
    Validar(documento, EsquemaDoDocumento(documento, diretorio), errosValidacao_);
}

bool TkzrGovUtils::XmlValido(std::string_view xml) { return TDocumentoXml::TentarAbrir(xml).has_value(); }

std::optional<std::string> TkzrGovUtils::XPathValor(std::string_view xml, std::string_view xpath,
                                                    std::string_view namespaces, bool comoTexto) {
    const TDocumentoXml documento(xml);
    const auto nos = documento.Selecionar(xpath, namespaces);
    // Nothing selected gives no value, which differs from a selected node whose text is empty.
    if (nos.empty()) return std::nullopt;
    return comoTexto ? nos.front().Texto() : documento.Xml(nos.front());
}

std::vector<std::string> TkzrGovUtils::XPathLista(std::string_view xml, std::string_view xpath,
                                                  std::string_view namespaces, bool comoTexto) {
    const TDocumentoXml documento(xml);
    std::vector<std::string> valores;
    for (const auto no : documento.Selecionar(xpath, namespaces)) {
        valores.push_back(comoTexto ? no.Texto() : documento.Xml(no));
    }
    return valores;
}

std::string TkzrGovUtils::NamespaceRaiz(std::string_view xml) {
    // The copy is made while the temporary document still lives.
    return std::string(TDocumentoXml(xml).Raiz().Namespace());
}

// Without `kzr::` the name would find this member, which would call itself without end.
std::string TkzrGovUtils::CodificarBase64(std::string_view bytes) { return kzr::CodificarBase64(bytes); }

std::string TkzrGovUtils::CalcularHashCSRT(std::string_view texto) { return CodificarBase64(Sha1(texto)); }

bool TkzrGovUtils::ValidarCPF(std::string_view cpf) {
    // The length is tested first because `DigitosConferem` reads the first character and the last
    // two unchecked.
    return cpf.size() == 11 && SomenteDigitos(cpf) && DigitosConferem(cpf, 11);
}

bool TkzrGovUtils::ValidarCNPJ(std::string_view cnpj) {
    const auto aceito = [](char c) { return EhDigito(c) || EhMaiuscula(c); };
    return cnpj.size() == 14 && std::all_of(cnpj.begin(), cnpj.end(), aceito) && DigitosConferem(cnpj, 9);
}

std::string TkzrGovUtils::LerParametro(std::string_view parametros, std::string_view chave) {
    for (const auto linha : Linhas(parametros)) {
        const size_t igual = linha.find('=');
        if (igual != linha.npos && IguaisSemCaixa(linha.substr(0, igual), chave)) {
            // Only the first "=" splits the line, so "Url=a?b=c" gives "a?b=c". The first line
            // with the key wins.
            return std::string(linha.substr(igual + 1));
        }
    }
    return {};
}

std::optional<TDataHora> TkzrGovUtils::ConverterDataHora(std::string_view texto) { return LerDataHora(texto); }

std::string TkzrGovUtils::DiretorioTemporario() { return NormalizarDiretorio(so::DiretorioTemporario()); }

}  // namespace kzr
