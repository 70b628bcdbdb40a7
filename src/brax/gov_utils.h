#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brax/error.h"
#include "platform/clock.h"

namespace kzr {

/// The front of the XML, text and cryptography utilities. All but the logs and the schema checks are static. A failing
/// call raises `EkzrBraxError`.
///
/// Its file, path and plain-text services are the platform's functions of the same names, called directly:
/// `LerArquivo`, `SalvarArquivo`, `AdicionarLinhaArquivo`, `CaminhoCompleto`, `NormalizarDiretorio`, `PreencherZeros`,
/// `RemoverAcentos`, `RemoverAcentosCaracteres` and `EhUtf8`. To read one document many times, open a `TDocumentoXml`.
class TkzrGovUtils {
public:
    // Request and response logs

    bool GerarLog = true;
    std::function<void(std::string_view tipo, std::string_view id, std::string_view arquivo)> OnLog;

    /// A name that no other call gets, holding the id and ending in "-", the type and ".xml".
    static std::string NomeArquivoLog(std::string_view tipo, std::string_view id);
    /// Writes one log when `GerarLog` is on, and tells `OnLog`. An empty `nome` is made up; a file that exists grows.
    void SalvarLog(std::string_view conteudo, std::string_view tipo, std::string_view id, std::string_view nome,
                   std::string_view diretorio) const;

    // Schemas: an invalid document raises, and so does a schema that is missing

    void ValidarEsquemaArquivo(std::string_view xml, std::string_view ns, std::string_view arquivoXsd);
    /// Against the schema in the folder that the document's schemaLocation names or, without one, that is named after
    /// its root element and version.
    void ValidarEsquemaDiretorio(std::string_view xml, std::string_view diretorio);
    /// What the last check found, one error on each line.
    const std::string& ObterErrosValidacao() const { return errosValidacao_; }

    // XML

    static bool XmlValido(std::string_view xml);
    /// The form that is signed and sent: no XML declaration, no white space between tags and no line break.
    static std::string NormalizarXml(std::string_view xml);
    /// The form that is logged and parsed: no byte-order mark and no white space around it.
    static std::string TratarXml(std::string_view xml);
    /// The text or the XML of the first node selected.
    static std::optional<std::string> XPathValor(std::string_view xml, std::string_view xpath,
                                                 std::string_view namespaces, bool comoTexto);
    static std::vector<std::string> XPathLista(std::string_view xml, std::string_view xpath,
                                               std::string_view namespaces, bool comoTexto);
    /// The text, as written, of the `indice`-th element of that name inside the first `grupo` element, or anywhere when
    /// no group is given; empty when there is none. It needs no well-formed document.
    static std::string LerTag(std::string_view tag, std::string_view xml, std::string_view grupo = {}, int indice = 0);
    static std::string NamespaceRaiz(std::string_view xml);
    /// Writes every "&" as "&amp;".
    static std::string CodificarTextoXml(std::string_view texto);
    /// Resolves the five entities and the character references; anything else stays as it is.
    static std::string DecodificarTextoXml(std::string_view texto);

    // Packing

    static std::string CodificarBase64(std::string_view bytes);
    static std::string CompactarGZip(std::string_view bytes);
    static std::string CompactarGZipBase64(std::string_view bytes);
    /// The text packed as Base64 of gzip. One that unpacks to more than any fiscal document can be is refused.
    static std::string DescompactarXml(std::string_view base64);

    // Cryptography

    /// Base64 of the text's SHA-1.
    static std::string CalcularHashCSRT(std::string_view texto);
    /// Authenticated encryption under a key of the current user's own.
    static std::string CifrarTexto(std::string_view texto);
    /// The reverse; a text that `CifrarTexto` did not write is given back as it is.
    static std::string DecifrarTexto(std::string_view cifrado);

    // Texts

    static bool ValidarCPF(std::string_view cpf);
    /// Numeric or alphanumeric.
    static bool ValidarCNPJ(std::string_view cnpj);
    static bool ValidarRegex(std::string_view padrao, std::string_view texto);
    /// The first match, or the empty text.
    static std::string ExtrairRegex(std::string_view padrao, std::string_view texto);
    /// The value of a key among lines of key=value, or the empty text.
    static std::string LerParametro(std::string_view parametros, std::string_view chave);
    /// The date and time as an XML document writes them, without the zone; nothing for any other text.
    static std::optional<TDataHora> ConverterDataHora(std::string_view texto);
    static std::string DiretorioTemporario();

private:
    std::string errosValidacao_;
};

}  // namespace kzr
