/*
 * Builds the XML of authorised invoices, registered events and summaries from a sample invoice,
 * with fixed dates and protocol numbers so that the printed result is predictable. The pieces
 * agree through the invoice's access key and the shared protocol number. Texts are inserted as
 * they come, so callers must pass them already escaped for XML.
 */
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/format.h"
#include "platform/text.h"
#include "support/authority/sample_invoice.h"
#include "support/sandbox.h"

// Documents as they reach the printer. Printing checks no signature, so they carry none.
namespace kzr::testes {

inline constexpr std::string_view kProtocolo = "135260000000001";

inline std::string ComProtocolo(const TNotaDeExemplo& nota, std::string_view cStat = "100",
                                std::string_view xMotivo = "Autorizado o uso da NF-e") {
    return Format(R"(<?xml version="1.0" encoding="UTF-8"?><nfeProc xmlns="http://www.portalfiscal.inf.br/nfe" )"
                  R"(versao="4.00">%s<protNFe versao="4.00"><infProt><tpAmb>2</tpAmb><chNFe>%s</chNFe>)"
                  "<dhRecbto>2026-01-15T10:31:00-03:00</dhRecbto><nProt>%s</nProt><cStat>%s</cStat>"
                  "<xMotivo>%s</xMotivo></infProt></protNFe></nfeProc>",
                  nota.NFe(), nota.Chave(), kProtocolo, cStat, xMotivo);
}

// The Id joins type, key and a sequence of two digits: type 110111 with sequence 1 starts with
// "ID110111" and ends in "01". The sequence also ends the protocol number, 135260000000901 here,
// so that several events of one invoice can be told apart.
inline std::string EventoRegistrado(std::string_view chave, std::string_view tipo, int sequencia,
                                    std::string_view detalhe) {
    return Format(
        R"(<?xml version="1.0" encoding="UTF-8"?><procEventoNFe xmlns="http://www.portalfiscal.inf.br/nfe">)"
        R"(<evento versao="1.00"><infEvento Id="ID%s%s%2.2d"><cOrgao>35</cOrgao><CNPJ>%s</CNPJ><chNFe>%s</chNFe>)"
        "<dhEvento>2026-01-16T09:00:00-03:00</dhEvento><tpEvento>%s</tpEvento><nSeqEvento>%d</nSeqEvento>"
        "<detEvento>%s</detEvento></infEvento></evento><retEvento><infEvento><cStat>135</cStat>"
        "<xMotivo>Evento %d registrado</xMotivo><CNPJDest>%s</CNPJDest>"
        "<dhRegEvento>2026-01-16T09:00:05-03:00</dhRegEvento><nProt>13526000000090%d</nProt></infEvento>"
        "</retEvento></procEventoNFe>",
        tipo, chave, sequencia, kCnpjEmitente, chave, tipo, sequencia, detalhe, sequencia, kCnpjDestinatario,
        sequencia);
}

// Cites the protocol that ComProtocolo gives the same invoice, so the two documents belong
// together.
inline std::string Cancelamento(const TNotaDeExemplo& nota) {
    return EventoRegistrado(nota.Chave(), "110111", 1,
                            Format("<nProt>%s</nProt><xJust>Pedido desfeito por P &amp; Q</xJust>", kProtocolo));
}

// Only the key comes from the invoice; the issuer, the date and the value are fixed and need not
// match it.
inline std::string Resumo(const TNotaDeExemplo& nota) {
    return Format(
        R"(<resNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao="1.01"><chNFe>%s</chNFe><CPF>52998224725</CPF>)"
        "<xNome>Sitio Boa Vista</xNome><dhEmi>2026-01-15T00:00:00-03:00</dhEmi><tpNF>1</tpNF><vNF>1500</vNF>"
        "<dhRecbto>2026-01-15T10:31:00-03:00</dhRecbto><cSitNFe>1</cSitNFe></resNFe>",
        nota.Chave());
}

/// The text with the first occurrence of each piece replaced; a piece that is missing fails the test.
inline std::string Trocar(std::string xml,
                          std::initializer_list<std::pair<std::string_view, std::string_view>> trocas) {
    // The replacements run in order, each on the result of the one before, so a later piece can
    // also match text that an earlier one put in.
    for (const auto& [de, para] : trocas) {
        EXPECT_TRUE(Contem(xml, de)) << de;
        xml = SubstituirPrimeira(xml, de, para);
    }
    return xml;
}

}  // namespace kzr::testes
