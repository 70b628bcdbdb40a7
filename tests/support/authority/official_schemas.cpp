/*
 * Finds the schema file for an XML document and reports what it finds wrong. The root's name and
 * version make the file name, and a piece of that name selects the package folder. Event batches
 * that pass the generic schema are checked again with the one for their event code. Some documents
 * are first altered in memory to suit the schema, so the text validated may differ from the one
 * given.
 */
#include "support/authority/official_schemas.h"

#include <algorithm>
#include <map>

#include "platform/files.h"
#include "platform/text.h"

namespace kzr::testes {
namespace {

/// By a piece of the file's name; the first that fits counts.
constexpr std::pair<std::string_view, std::string_view> kPacotes[] = {
    {"consCad_v1", "1.10"},
    {"Cad_", "conscad"},
    {"GTIN", "gtin"},
    {"DFe", "dfe"},
    {"res", "dfe"},
    {"DPEC", "dpec"},
    {"Evento", "events-generic"},
    {"_v4.00", "4.00-pl010"},
    {"_v3.10", "3.10"},
    {"_v2.0", "2.00"},
    {"_v1.", "1.10"},
};

// `Codigos` lists codes separated by spaces and is searched as plain text. `Pacote` is a folder,
// and `Lote` the batch schema's name without its version.
struct TFamilia {
    std::string_view Codigos;
    std::string_view Pacote;
    std::string_view Lote;
    /// The batch's schema leaves `detEvento` wholly or partly to the schema of each code.
    bool DetalheAParte = false;
};

constexpr TFamilia kFamilias[] = {
    {"110110", "events-cce", "envCCe"},
    {"110111", "events-cancel", "envEventoCancNFe"},
    {"110130", "events-delivery", "envEventoEntregaNFe"},
    {"110131", "events-delivery", "envEventoCancEntregaNFe"},
    {"110140", "events-epec", "envEPEC"},
    {"110150", "events-actor", "envEventoAtorInteressado"},
    {"110192", "events-delivery-failure", "envEventoInsucessoNFe"},
    {"110193", "events-delivery-failure", "envEventoCancInsucessoNFe"},
    {"110750", "events-econf", "envEventoEConf"},
    {"110751", "events-econf", "envEventoCancEConf"},
    {"111500 111501 111502 111503", "events-extension", "envRemIndus", true},
    {"210200 210210 210220 210240", "events-manifest", "envConfRecebto", true},
};

/// For the packages that predate the alphanumeric CNPJ: the same document with zeros for the letters of CNPJs, keys and
/// Ids, so that they still judge all the rest.
TElemento SemLetrasNosCnpjs(const TElemento& documento) {
    auto xml = documento.Isolado().Xml();
    // The last two marks take in the \"ID\" before the value, whose letters have to survive.
    for (const std::string_view marca :
         {"<CNPJ>", "<CNPJPag>", "<CNPJIF>", "<CNPJReceb>", "<chNFe>", "<idPedidoCancelado>ID", " Id=\"ID"}) {
        for (size_t i = xml.find(marca); i != xml.npos; i = xml.find(marca, i)) {
            // Stops at the first character that is neither digit nor capital, such as the closing
            // tag or quote. 12ABC34501DE35 becomes 12000345010035, of the same length.
            for (i += marca.size(); EhDigito(xml[i]) || EhMaiuscula(xml[i]); ++i) {
                if (EhMaiuscula(xml[i])) xml[i] = '0';
            }
        }
    }
    return TElemento::Ler(xml);
}

std::string ErroNaFamilia(const TElemento& lote, const std::string& pasta) {
    // One code decides the family for the whole batch.
    const auto codigo = lote["evento/infEvento/tpEvento"];
    const auto familia = std::ranges::find_if(kFamilias, [&](const auto& f) { return Contem(f.Codigos, codigo); });
    if (familia == std::end(kFamilias)) return "tpEvento " + codigo + " desconhecido";
    const auto esquema = [&](std::string_view nome) {
        return Concatenar(pasta, "/", familia->Pacote, "/", nome, "_v1.00.xsd");
    };
    auto erro = lote.ErroDeEsquema(esquema(familia->Lote));
    for (const auto& evento : lote.Filhos("evento")) {
        if (!erro.empty() || !familia->DetalheAParte) break;
        // The detail's schema is named after the event's own code, as in e210200_v1.00.xsd. The
        // loop ends at the first error.
        erro = evento.Em("infEvento/detEvento").Isolado().ErroDeEsquema(esquema("e" + evento["infEvento/tpEvento"]));
    }
    return erro;
}

}  // namespace

std::string ErroNoEsquemaOficial(const TElemento& documento, const std::string& pasta) {
    static const std::map<std::string, std::string> kOutrosNomes{
        {"ConsCad", "consCad"}, {"nfeProc", "procNFe"}, {"NFe", "nfe"}};
    const auto raiz = documento.Nome();
    // An invoice carries its version on `infNFe` and not on the root.
    const auto versao = (raiz == "NFe" ? documento.Em("infNFe") : documento).Atributo("versao");
    const auto nome = (kOutrosNomes.contains(raiz) ? kOutrosNomes.at(raiz) : raiz) + "_v" + versao + ".xsd";
    // An invoice in 4.00 gives nfe_v4.00.xsd and so the folder 4.00-pl010. The table's order
    // matters: resNFe_v1.01.xsd fits both \"res\" and \"_v1.\", and has to meet the first.
    const auto pacote = std::ranges::find_if(kPacotes, [&](const auto& p) { return Contem(nome, p.first); });
    const auto esquema = pacote == std::end(kPacotes) ? "" : Concatenar(pasta, "/", pacote->second, "/", nome);
    // A name that fits no package has an empty path and leaves here too, so `pacote` can be
    // dereferenced below.
    if (!ArquivoExiste(esquema)) return "não há esquema " + nome;

    if (pacote->second == "dfe") return SemLetrasNosCnpjs(documento).ErroDeEsquema(esquema);
    // Three zeros bring the 11 digits of a CPF to the 14 of a CNPJ.
    if (const auto cpf = documento.Em("infInut/CPF")) {
        // The states that void a person's numbers use a schema of their own, which differs in this element only.
        const auto comCnpj = Substituir(documento.Xml(), cpf.Xml(), Marcar("CNPJ", "000" + cpf.Texto()));
        return TElemento::Ler(comCnpj).ErroDeEsquema(esquema);
    }
    const auto erro = documento.Isolado().ErroDeEsquema(esquema);
    return erro.empty() && raiz == "envEvento" ? ErroNaFamilia(SemLetrasNosCnpjs(documento), pasta) : erro;
}

}  // namespace kzr::testes
