/*
 * Supplies the XML texts of requests, of documents awaiting their signature and of distribution
 * documents as one constant table. ModeloDeCorpo searches it by name, ahead of the table of
 * events, and GetTemplate then replaces the bracketed marks. What remains are the %s places, which
 * are filled by position, so the order of places in a row is a contract with the code that fills
 * it.
 */
#include "foundation/template_tables.h"

namespace kzr {

std::span<const TModelo> ModelosDeDocumentos() {
    // Names stay in lower case, because GetTemplate lowers the requested name and the comparison
    // is exact. Rows with [L] follow the layout, while a literal versao such as "1.01" is the same
    // in both. In infinut_inutilizarnf.xml, [C] is the fifth of ten places in either layout: the
    // number alone in 3.10, the whole element in 4.00.
    static constexpr TModelo kModelos[] = {
        // Request bodies
        {"pedido_status.xml", R"(<consStatServ xmlns="[NFe]" versao="[L]">)"
                              "<tpAmb>%s</tpAmb><cUF>%s</cUF><xServ>STATUS</xServ></consStatServ>"},
        {"pedido_consultanf.xml", R"(<consSitNFe xmlns="[NFe]" versao="[L]">)"
                                  "<tpAmb>%s</tpAmb><xServ>CONSULTAR</xServ><chNFe>%s</chNFe></consSitNFe>"},
        {"pedido_consultarecibo.xml",
         R"(<consReciNFe xmlns="[NFe]" versao="[L]"><tpAmb>%s</tpAmb><nRec>%s</nRec></consReciNFe>)"},
        {"pedido_enviarnota.xml",
         R"(<enviNFe xmlns="[NFe]" versao="[L]"><idLote>%s</idLote><indSinc>0</indSinc>%s%s</enviNFe>)"},
        {"infinut_inutilizarnf.xml",
         R"(<infInut Id="%s"><tpAmb>%s</tpAmb><xServ>INUTILIZAR</xServ><cUF>%s</cUF><ano>%s</ano>[C]<mod>%s</mod>)"
         "<serie>%s</serie><nNFIni>%s</nNFIni><nNFFin>%s</nNFFin><xJust>%s</xJust></infInut>"},
        {"pedido_inutilizarnf.xml", "%s"},
        {"pedido_consultacadastro.xml", R"(<ConsCad xmlns="[NFe]" versao="2.00">)"
                                        "<infCons><xServ>CONS-CAD</xServ><UF>%s</UF>%s</infCons></ConsCad>"},
        {"consulta_gtin.xml", R"(<consGTIN xmlns="[NFe]" versao="1.00"><GTIN>%s</GTIN></consGTIN>)"},
        {"consulta_distribuicaodfe.xml",
         R"(<distDFeInt xmlns="[NFe]" versao="1.01"><tpAmb>%s</tpAmb><cUFAutor>%s</cUFAutor>%s%s</distDFeInt>)"},
        {"evento_envio.xml", R"(<envEvento xmlns="[NFe]" versao="1.00"><idLote>%s</idLote>%s</envEvento>)"},

        // Documents to be signed: the element, then the place of its signature
        {"assinar_nota.xml", R"(<NFe xmlns="[NFe]">%s%s</NFe>)"},
        {"assinar_inutilizacao.xml", R"(<inutNFe xmlns="[NFe]" versao="[L]">%s%s</inutNFe>)"},
        {"assinarevento.xml", R"(<evento xmlns="[NFe]" versao="1.00">%s%s</evento>)"},

        // Distribution documents: what was sent, then the authority's answer
        {"envioxml_dest.xml", R"(<?xml version="1.0" encoding="UTF-8"?><nfeProc versao="[L]" xmlns="[NFe]">)"
                              R"(%s<protNFe xmlns="[NFe]" versao="[L]">%s</protNFe></nfeProc>)"},
        {"cancxml_dest.xml",
         R"(<?xml version="1.0" encoding="utf-8"?><procCancNFe xmlns="[NFe]" versao="[L]">%s%s</procCancNFe>)"},
        {"eventoxml_dest.xml",
         R"(<?xml version="1.0" encoding="utf-8"?><procEventoNFe xmlns="[NFe]" versao="1.00">%s%s</procEventoNFe>)"},
        {"inutxml_dest.xml",
         R"(<?xml version="1.0" encoding="UTF-8"?><ProcInutNFe xmlns="[NFe]" versao="[L]">%s%s</ProcInutNFe>)"},
    };
    // The span and the views taken from it outlive the call only because the array is static.
    return kModelos;
}

}  // namespace kzr
