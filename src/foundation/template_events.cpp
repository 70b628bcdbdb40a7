/*
 * Builds the XML text of each kind of event as a constant, by joining string literals around a
 * shared head. INF_EVENTO writes the head and wraps the detail; EVENTO is its form with the
 * issuing body, type and sequence left open. ModelosDeEventos exposes the rows to ModeloDeCorpo,
 * which searches them after the documents, and GetTemplate replaces the marks before the places
 * are filled. Since the joining happens at compile time, the macros' arguments must be string
 * literals, not variables.
 */
#include "foundation/template_tables.h"

// The head that every event shares, around its own detail.
#define INF_EVENTO(orgao, autor, tipo, sequencia, detalhe)                                        \
    R"(<infEvento Id="%s"><cOrgao>)" orgao "</cOrgao><tpAmb>%s</tpAmb>" autor                     \
    "<chNFe>%s</chNFe><dhEvento>%s</dhEvento><tpEvento>" tipo "</tpEvento><nSeqEvento>" sequencia \
    R"(</nSeqEvento><verEvento>1.00</verEvento><detEvento versao="1.00">)" detalhe "</detEvento></infEvento>"
// The places of the head come in this order: Id, cOrgao, tpAmb, author, chNFe, dhEvento, tpEvento,
// nSeqEvento; those of the detail follow. With [C] as author, evento_cancelar.xml thus has eight
// places for the head, then nProt and xJust, ten in all. An author of "%s" expects the whole
// element in both layouts, whereas one written with its tags, as in the manifestation rows,
// expects only the number.
#define EVENTO(autor, detalhe) INF_EVENTO("%s", autor, "%s", "%s", detalhe)

namespace kzr {

// A row that calls INF_EVENTO directly fixes parts of the head, and each fixed part removes a
// place. eventocce.xml fixes the type, so its head has seven places and xCorrecao is the eighth.
// evento_epec.xml fixes the body, type and sequence: five places in the head and ten in the detail
// make fifteen. That row and evento_envioatorinteressado.xml also bring their own evento element,
// while the others start at infEvento; wrapping those two in assinarevento.xml would nest one
// evento in another. A change to the shared head shifts the arguments of all the rows.
std::span<const TModelo> ModelosDeEventos() {
    // clang-format off
    static constexpr TModelo kModelos[] = {
        {"eventocce.xml", INF_EVENTO("%s", "%s", "110110", "%s",
            "<descEvento>Carta de Correcao</descEvento><xCorrecao>%s</xCorrecao>"
            "<xCondUso>A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de "
            "dezembro de 1970 e pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, "
            "desde que o erro nao esteja relacionado com: I - as variaveis que determinam o valor do imposto tais "
            "como: base de calculo, aliquota, diferenca de preco, quantidade, valor da operacao ou da prestacao; II - "
            "a correcao de dados cadastrais que implique mudanca do remetente ou do destinatario; III - a data de "
            "emissao ou de saida.</xCondUso>")},
        {"evento_cancelar.xml", EVENTO("[C]",
            "<descEvento>Cancelamento</descEvento><nProt>%s</nProt><xJust>%s</xJust>")},
        {"evento_pedidoprorrogacao.xml", EVENTO("[C]",
            "<descEvento>Pedido de Prorrogacao</descEvento><nProt>%s</nProt>%s")},
        {"evento_cancelarpedidoprorrogacao.xml", EVENTO("[C]",
            "<descEvento>Cancelamento de Pedido de Prorrogacao</descEvento>"
            "<idPedidoCancelado>%s</idPedidoCancelado><nProt>%s</nProt>")},
        {"evento_enviocomprovanteentrega.xml", EVENTO("%s",
            "<descEvento>Comprovante de Entrega da NF-e</descEvento><cOrgaoAutor>%s</cOrgaoAutor><tpAutor>%s</tpAutor>"
            "<verAplic>%s</verAplic><dhEntrega>%s</dhEntrega><nDoc>%s</nDoc><xNome>%s</xNome>%s%s"
            "<hashComprovante>%s</hashComprovante><dhHashComprovante>%s</dhHashComprovante>")},
        {"evento_cancelacomprovanteentrega.xml", EVENTO("%s",
            "<descEvento>Cancelamento Comprovante de Entrega da NF-e</descEvento><cOrgaoAutor>%s</cOrgaoAutor>"
            "<tpAutor>%s</tpAutor><verAplic>%s</verAplic><nProtEvento>%s</nProtEvento>")},
        {"evento_insucessoentrega.xml", EVENTO("%s",
            "<descEvento>Insucesso na Entrega da NF-e</descEvento><cOrgaoAutor>%s</cOrgaoAutor><verAplic>%s</verAplic>"
            "<dhTentativaEntrega>%s</dhTentativaEntrega>%s<tpMotivo>%s</tpMotivo>%s%s%s"
            "<hashTentativaEntrega>%s</hashTentativaEntrega><dhHashTentativaEntrega>%s</dhHashTentativaEntrega>")},
        {"evento_cancelainsucessoentrega.xml", EVENTO("%s",
            "<descEvento>Cancelamento Insucesso na Entrega da NF-e</descEvento><cOrgaoAutor>%s</cOrgaoAutor>"
            "<verAplic>%s</verAplic><nProtEvento>%s</nProtEvento>")},
        {"evento_conciliacaofinanceira.xml", EVENTO("%s",
            "<descEvento>ECONF</descEvento><verAplic>%s</verAplic><detPag>%s</detPag>")},
        {"evento_cancelaconciliacaofinanceira.xml", EVENTO("%s",
            "<descEvento>Cancelamento Conciliação Financeira</descEvento><verAplic>%s</verAplic>"
            "<nProtEvento>%s</nProtEvento>")},
        {"evento_manifestacaodestinatariocnpj.xml", EVENTO("<CNPJ>%s</CNPJ>",
            "<descEvento>%s</descEvento><xJust>%s</xJust>")},
        {"evento_manifestacaodestinatariocpf.xml", EVENTO("<CPF>%s</CPF>",
            "<descEvento>%s</descEvento><xJust>%s</xJust>")},
        {"evento_epec.xml", R"(<evento versao="1.00" xmlns="[NFe]">)" INF_EVENTO("91", "%s", "110140", "1",
            "<descEvento>EPEC</descEvento><cOrgaoAutor>%s</cOrgaoAutor><tpAutor>1</tpAutor><verAplic>1</verAplic>"
            "<dhEmi>%s</dhEmi><tpNF>%s</tpNF><IE>%s</IE>"
            "<dest><UF>%s</UF>%s%s<vNF>%s</vNF><vICMS>%s</vICMS><vST>%s</vST></dest>") "<Signature/></evento>"},
        {"evento_envioatorinteressado.xml", R"(<evento versao="1.00">)" EVENTO("%s",
            "<descEvento>Ator interessado na NF-e</descEvento><cOrgaoAutor>%s</cOrgaoAutor><tpAutor>%s</tpAutor>"
            "<verAplic>%s</verAplic><autXML>%s</autXML><tpAutorizacao>%s</tpAutorizacao>%s") "</evento>"},
    };
    // clang-format on
    return kModelos;
}

}  // namespace kzr
