/*
 * Searches, cuts and escapes XML, mostly as plain text, so that signed content can be handed on
 * byte for byte. `GetTagValue` serves the short queries on status, receipt and digest, while
 * `Inicios` and `Blocos` find whole elements for the listing functions. The functions at the end
 * that return or count nodes parse the document instead. `EscaparXml` relies on `IniciaReferencia`
 * to tell an ampersand that is already part of a reference from a bare one.
 */
#include "foundation/xml_text.h"

#include <algorithm>

#include "brax/gov_utils.h"
#include "brax/xml/document.h"
#include "foundation/exceptions.h"
#include "foundation/types.h"
#include "platform/encoding.h"
#include "platform/text.h"

namespace kzr {
namespace {

constexpr size_t npos = std::string_view::npos;
// The leading space belongs to the constant: removing the declaration then leaves `<NFe>` and not
// `<NFe >`.
constexpr std::string_view kDeclaracaoNFe = R"( xmlns="http://www.portalfiscal.inf.br/nfe")";
constexpr std::string_view kEntidades[] = {"&apos;", "&quot;", "&lt;", "&gt;", "&amp;"};

/// Where the start tags of that name begin; `infNFeSupl` is no `infNFe`.
std::vector<size_t> Inicios(std::string_view nome, std::string_view xml) {
    const auto abre = Concatenar("<", nome);
    std::vector<size_t> inicios;
    for (size_t i = Achar(xml, abre); i != npos; i = Achar(xml, abre, i + 1)) {
        const size_t depois = i + abre.size();
        // The name must end in white space or `>`. A self-closing tag without a space, or a name
        // cut off by the end of the text, is not counted.
        if (depois < xml.size() && (EhBranco(xml[depois]) || xml[depois] == '>')) inicios.push_back(i);
    }
    return inicios;
}

/// From each start tag of that name through the next `fecha`.
std::vector<std::string_view> Blocos(std::string_view nome, std::string_view fecha, std::string_view xml) {
    std::vector<std::string_view> blocos;
    size_t fim = 0;
    for (const size_t inicio : Inicios(nome, xml)) {
        // A start before the current end shares that end. With starts at 0 and 50 and the next
        // `fecha` at 100, both blocks run through 100; a start at 120 searches anew.
        if (inicio >= fim) fim = Achar(xml, fecha, inicio);
        // Without a `fecha` after this start there is none after the later ones either.
        if (fim == npos) break;
        // The blocks are views into `xml`, which must outlive them.
        blocos.push_back(xml.substr(inicio, fim + fecha.size() - inicio));
    }
    return blocos;
}

/// Whether the text starts with an entity, or with a reference to a character that XML allows.
bool IniciaReferencia(std::string_view texto) {
    if (std::any_of(std::begin(kEntidades), std::end(kEntidades), [&](auto e) { return texto.starts_with(e); }))
        return true;
    if (!texto.starts_with("&#")) return false;
    // Looks for the semicolon within 12 characters, enough for `&#x10FFFF;`, which has 10. Without
    // one, `find` gives npos, the sum wraps to 0 and the reference is empty, which the length
    // check below turns down.
    const auto referencia = texto.substr(0, texto.substr(0, 12).find(';') + 1);
    const auto decodificada = TkzrGovUtils::DecodificarTextoXml(referencia);
    if (Comprimento(decodificada) != 1) return false;
    std::string_view resto = decodificada;
    const char32_t caractere = TirarCaractere(resto);
    // A reference to a control character other than tab, LF or CR is refused, so `EscaparXml`
    // writes `&#1;` as `&amp;#1;`.
    return (caractere >= ' ' && caractere != 0xFFFE && caractere != 0xFFFF) || EhUmDe(decodificada, {"\t", "\n", "\r"});
}

}  // namespace

std::string GetTagValue(std::string_view tag, std::string_view xml) {
    const auto abre = Concatenar("<", tag);
    for (size_t inicio; (inicio = Achar(xml, abre)) != npos;) {
        // Cutting past the match makes the next round look further on, when this tag turns out to
        // have a longer name or other attributes.
        xml.remove_prefix(inicio + abre.size());
        if (xml.starts_with(kDeclaracaoNFe)) xml.remove_prefix(kDeclaracaoNFe.size());
        // For `cStat`, `<cStat>` passes; for `infNFe`, both `<infNFeSupl>` and `<infNFe
        // versao="4.00">` are skipped.
        if (!xml.starts_with('>')) continue;
        const auto valor = Entre(xml, ">", Concatenar("</", tag, ">"));
        if (!Contem(valor, kDeclaracaoNFe.substr(1))) return std::string(valor);
        // Declarations that close a start tag inside the value are dropped, so that nested
        // elements read the same with or without them.
        return Substituir(valor, Concatenar(kDeclaracaoNFe, ">"), ">");
    }
    return {};
}

// Narrows the search to the outer element, for names that occur in several places. When the outer
// one is missing, the inner search runs on empty text and gives empty text.
std::string GetTagValue2(std::string_view externa, std::string_view interna, std::string_view xml) {
    return GetTagValue(interna, GetTagValue(externa, xml));
}

std::string NumeroRecibo(std::string_view xml) { return GetTagValue("nRec", xml); }

// Pass the protocol rather than a whole batch answer: there the status of the batch comes first
// and would be the one judged.
bool NFeAutorizada(std::string_view xml) { return EhUmDe(GetTagValue("cStat", xml), {"100", "150"}); }

bool DigestConfere(std::string_view nota, std::string_view protocolo) {
    return GetTagValue("DigestValue", nota) == GetTagValue("digVal", protocolo);
}

// Tells only that a signature element written in exactly this form is present; the signature
// itself is not verified.
bool XmlAssinado(std::string_view xml) {
    return Contem(xml, R"(<Signature xmlns="http://www.w3.org/2000/09/xmldsig#">)");
}

std::string ObterAtributoId(std::string_view xml, std::string_view diretorioLogErro) {
    if (auto id = TkzrGovUtils::XPathValor(xml, "//@Id", {}, true)) return *id;
    throw EkzrNFeException("Campo Id não encontrado para nota fiscal", diretorioLogErro);
}

std::string CaractereProibidoEmXml(std::string_view texto) {
    const auto permitido = [](char32_t c) {
        return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
               (c >= 0x10000 && c <= 0x10FFFF);
    };
    // Positions count characters from 1, not bytes. `TirarCaractere` takes each character off the
    // front of the text, which is what ends the loop.
    for (size_t posicao = 1; !texto.empty(); ++posicao) {
        const auto caractere = TirarCaractere(texto);
        if (caractere == kCaractereInvalido) return Format("bytes que não são UTF-8 no caractere %d", posicao);
        if (!permitido(caractere)) {
            constexpr std::string_view kHex = "0123456789ABCDEF";
            std::string codigo;
            // Four hexadecimal digits at shifts 12, 8, 4 and 0, or six from shift 20 above U+FFFF:
            // the character 0xB comes out as `000B`.
            for (int deslocamento = caractere > 0xFFFF ? 20 : 12; deslocamento >= 0; deslocamento -= 4) {
                codigo += kHex[(caractere >> deslocamento) & 0xF];
            }
            return Format("o caractere U+%s na posição %d", codigo, posicao);
        }
    }
    return {};
}

std::string EscaparXml(std::string_view texto) {
    std::string escapado;
    escapado.reserve(texto.size());
    // Found once, so that a CDATA opening without an end is recognised without searching the rest
    // of the text each time.
    const size_t ultimoFecho = texto.rfind("]]>");
    size_t fimDoCdata = 0;
    for (size_t i = 0; i < texto.size(); ++i) {
        const auto resto = texto.substr(i);
        switch (texto[i]) {
            case '\'':
                escapado += "&apos;";
                break;
            case '"':
                escapado += "&quot;";
                break;
            case '<':
                // An opening inside a section starts no new one. For `<![CDATA[a<b]]>` the end is
                // found at 12 and `fimDoCdata` becomes 15, so the `<` at 10 and the `>` at 14 stay
                // as they are.
                if (i >= fimDoCdata && resto.starts_with("<![CDATA[") && ultimoFecho != npos && ultimoFecho > i) {
                    fimDoCdata = texto.find("]]>", i) + 3;
                }
                escapado += i < fimDoCdata ? "<" : "&lt;";
                break;
            case '>':
                escapado += i < fimDoCdata ? ">" : "&gt;";
                break;
            case '&':
                // Must come before the test for `&#39`, which `&#39;` and `&#391;` would also
                // pass. Only the ampersand is written here; the rest of the reference follows as
                // ordinary characters.
                if (IniciaReferencia(resto)) {
                    escapado += '&';
                } else if (resto.starts_with("&#39")) {  // web forms write the apostrophe without its semicolon
                    escapado += "&#39;";
                    // With the increment of the loop this skips the four characters read:
                    // `d&#39agua` becomes `d&#39;agua`.
                    i += 3;
                } else {
                    escapado += "&amp;";
                }
                break;
            default:
                escapado += texto[i];
        }
    }
    return escapado;
}

// Ignores case, so `&AMP;` counts here although `EscaparXml` would escape its ampersand.
bool ContemEntidadeXml(std::string_view texto) {
    return std::any_of(std::begin(kEntidades), std::end(kEntidades), [&](auto e) { return ContemSemCaixa(texto, e); });
}

std::string MontarTagCNPJCPF(bool comoElemento, std::string_view documento) {
    if (!comoElemento) return std::string(documento);
    // The length alone decides: 11 characters make a CPF and any other length a CNPJ. A CPF with
    // its punctuation has 14, so pass the digits only.
    return Format(documento.size() == 11 ? "<CPF>%s</CPF>" : "<CNPJ>%s</CNPJ>", documento);
}

std::string RemoverDeclaracaoXml(std::string_view xml) {
    std::string corpo;
    // Removes declarations anywhere in the text, also those of documents already embedded. One
    // that is never closed ends the loop and stays.
    for (size_t inicio, fim; (inicio = Achar(xml, "<?xml ")) != npos && (fim = xml.find("?>", inicio)) != npos;) {
        corpo += xml.substr(0, inicio);
        xml.remove_prefix(fim + 2);
    }
    // Only CR LF pairs go; a lone LF stays.
    return Substituir(corpo.append(xml), kCrLf, "");
}

std::string RemoverNamespaceNFe(std::string_view xml) { return SubstituirPrimeira(xml, kDeclaracaoNFe, ""); }

std::vector<std::string_view> TkzrNFeXmlUtils::ListarInfNFe(std::string_view xml, bool ateProtocolo) {
    return Blocos("infNFe", ateProtocolo ? "</protNFe>" : "</infNFe>", xml);
}

std::string TkzrNFeXmlUtils::ObterInfNFe(size_t indice, std::string_view xml, bool ateProtocolo) {
    const auto notas = ListarInfNFe(xml, ateProtocolo);
    return std::string(indice < notas.size() ? notas[indice] : "");
}

// Counts start tags, closed or not, so it can exceed the size of `ListarInfNFe`, which stops at
// the first one without an end.
size_t TkzrNFeXmlUtils::ContarInfNFe(std::string_view xml) { return Inicios("infNFe", xml).size(); }

bool TkzrNFeXmlUtils::ExisteEventoCancelamento(std::string_view chave, std::string_view xml) {
    const auto eventos = Blocos("infEvento", "</infEvento>", xml);
    return std::any_of(eventos.begin(), eventos.end(), [&](std::string_view evento) {
        // Key and type must match within the same event, so a cancellation of another invoice
        // beside a different event of this one does not count. 110111 is the cancellation event.
        return GetTagValue("chNFe", evento) == chave && GetTagValue("tpEvento", evento) == "110111";
    });
}

std::string TkzrNFeXmlUtils::ObterIdNFe(std::string_view xml, bool comPrefixo) {
    const auto id = TDocumentoXml(xml).Raiz().Achar("infNFe").Atributo("Id");
    // Without the prefix, the copy starts after `NFe`; the limit of 48 leaves room for all 44
    // digits of the key.
    return comPrefixo ? id : std::string(Copiar(id, 4, 48));
}

std::string TkzrNFeXmlUtils::ObterAtributo(std::string_view xml, std::string_view elemento, std::string_view atributo,
                                           std::string_view diretorioLogErro) {
    try {
        // `local-name()` matches the element in whatever namespace it stands.
        const auto caminho = Format(R"(//*[local-name()="%s"]/@%s)", elemento, atributo);
        // A missing attribute gives empty text; only a failure of the query itself reaches the
        // handler below.
        return TkzrGovUtils::XPathValor(xml, caminho, kPrefixoNrv, true).value_or("");
    } catch (const std::exception&) {
        throw EkzrNFeException(Format("Problema ao localizar o atributo : %s  na tag: %s do Xml", atributo, elemento),
                               diretorioLogErro);
    }
}

std::string TkzrNFeXmlUtils::ObterNo(size_t indice, std::string_view xml, bool comProtocolo) {
    const TDocumentoXml documento(xml);
    const auto nos = documento.Raiz().AcharTodos(comProtocolo ? "nfeProc" : "infNFe");
    return indice < nos.size() ? documento.Xml(nos[indice]) : "";
}

// Counts parsed elements, so an `<infNFe>` inside a comment or a CDATA section does not count, as
// it would in `ContarInfNFe`.
size_t TkzrNFeXmlUtils::ContarNosInfNFe(std::string_view xml) {
    return TDocumentoXml(xml).Raiz().AcharTodos("infNFe").size();
}

}  // namespace kzr
