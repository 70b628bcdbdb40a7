/*
 * Builds the XML of an invoice as text, filling fixed templates with the fields of the struct, and
 * can have it signed. Each step wraps the one before: `Chave` feeds `InfNFe`, `NFe` puts that in
 * its namespace, and `Assinada` parses the result and signs it. Nothing is stored between calls,
 * so a changed field shows in the next call. Dates, amounts and codes that appear in more than one
 * template or format string have to be changed together.
 */
#include "support/authority/sample_invoice.h"

#include <fmt/format.h>

#include "support/authority/xml.h"

namespace kzr::testes {
namespace {

// Goes both into the access key and into `cNF`, which have to agree.
constexpr char kCodigoNumerico[] = "73519246";

constexpr char kEndereco[] =
    "<xLgr>Rua das Acacias</xLgr><nro>100</nro><xBairro>Centro</xBairro><cMun>3550308</cMun><xMun>Sao Paulo</xMun>"
    "<UF>SP</UF><CEP>01001000</CEP><cPais>1058</cPais><xPais>Brasil</xPais>";

// The amounts hang together: 4 x 2.50 is 10.00, and 18% of that is 1.80. `InfNFe` multiplies the
// same 1000 and 180 cents for the totals.
constexpr char kItem[] =
    R"(<det nItem="{0}"><prod><cProd>{0:04}</cProd><cEAN>SEM GTIN</cEAN><xProd>Parafuso sextavado {0}</xProd>)"
    "<NCM>73181500</NCM><CFOP>5102</CFOP><uCom>UN</uCom><qCom>4.0000</qCom><vUnCom>2.50</vUnCom><vProd>10.00</vProd>"
    "<cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib><qTrib>4.0000</qTrib><vUnTrib>2.50</vUnTrib><indTot>1</indTot>"
    "</prod><imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>10.00</vBC><pICMS>18.00</pICMS>"
    "<vICMS>1.80</vICMS></ICMS00></ICMS><PIS><PISNT><CST>07</CST></PISNT></PIS>"
    "<COFINS><COFINSNT><CST>07</CST></COFINSNT></COFINS></imposto></det>";

constexpr char kContingencia[] =
    "<dhCont>2026-01-15T10:00:00-03:00</dhCont><xJust>Autorizador do estado fora do ar</xJust>";

constexpr char kNota[] =
    R"(<infNFe Id="NFe{chave}" versao="4.00"><ide><cUF>35</cUF><cNF>{cNF}</cNF><natOp>Venda de mercadoria</natOp>)"
    "<mod>55</mod><serie>1</serie><nNF>{nNF}</nNF><dhEmi>2026-01-15T10:30:00-03:00</dhEmi><tpNF>1</tpNF>"
    "<idDest>1</idDest><cMunFG>3550308</cMunFG><tpImp>1</tpImp><tpEmis>{tpEmis}</tpEmis><cDV>{cDV}</cDV>"
    "<tpAmb>{tpAmb}</tpAmb><finNFe>1</finNFe><indFinal>0</indFinal><indPres>1</indPres><procEmi>0</procEmi>"
    "<verProc>1.0</verProc>{contingencia}</ide>"
    "<emit><CNPJ>{emitente}</CNPJ><xNome>EMPRESA DE TESTE LTDA</xNome><enderEmit>{endereco}</enderEmit>"
    "<IE>111222333444</IE><CRT>3</CRT></emit>"
    "<dest><CNPJ>{destinatario}</CNPJ><xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>"
    "<enderDest>{endereco}</enderDest><indIEDest>1</indIEDest><IE>555666777888</IE></dest>{itens}"
    "<total><ICMSTot><vBC>{total}</vBC><vICMS>{icms}</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP>"
    "<vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>{total}</vProd>"
    "<vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI>"
    "<vIPIDevol>0.00</vIPIDevol><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS><vOutro>0.00</vOutro><vNF>{total}</vNF>"
    "</ICMSTot></total><transp><modFrete>9</modFrete></transp>"
    "<pag><detPag><tPag>01</tPag><vPag>{total}</vPag></detPag></pag></infNFe>";

// Works in whole cents, so no total suffers from binary rounding: 540 gives "5.40".
std::string EmReais(int centavos) { return fmt::format("{}.{:02}", centavos / 100, centavos % 100); }

}  // namespace

std::string ComDigito(std::string_view chave) {
    size_t soma = 0;
    // The weights run from 2 to 9 starting at the last digit, then begin again. For "12" the sum
    // is 2*2 + 1*3 = 7, and 11 - 7 gives "124". Remainders 0 and 1 would give 11 and 10, which are
    // no single digit, so they become 0.
    for (size_t i = 0; i < chave.size(); ++i)
        soma += static_cast<size_t>(chave[chave.size() - 1 - i] - '0') * (2 + i % 8);
    return fmt::format("{}{}", chave, soma % 11 < 2 ? 0 : 11 - soma % 11);
}

std::string TNotaDeExemplo::Chave() const {
    // 6 + 14 + 5 + 9 + 1 + 8 = 43 characters, given a CNPJ of 14. The fixed parts repeat `cUF`,
    // the month of `dhEmi`, `mod` and `serie` from the template.
    return ComDigito(fmt::format("352601{}55001{:09}{}{}", Cnpj, Numero, tpEmis, kCodigoNumerico));
}

std::string TNotaDeExemplo::InfNFe() const {
    using fmt::arg;
    std::string itens;
    for (int i = 1; i <= Itens; ++i) itens += fmt::format(kItem, i);
    const auto chave = Chave();
    // The template is checked only at run time: a placeholder without its `arg` throws.
    return fmt::format(fmt::runtime(kNota), arg("chave", chave), arg("cNF", kCodigoNumerico), arg("nNF", Numero),
                       arg("tpEmis", tpEmis), arg("cDV", chave.back()), arg("tpAmb", tpAmb),
                       arg("contingencia", tpEmis == 1 ? "" : kContingencia), arg("emitente", Cnpj),
                       arg("destinatario", kCnpjDestinatario), arg("endereco", kEndereco), arg("itens", itens),
                       arg("total", EmReais(1000 * Itens)), arg("icms", EmReais(180 * Itens)));
}

std::string TNotaDeExemplo::NFe() const { return Marcar("NFe", InfNFe(), fmt::format(R"(xmlns="{}")", kEspacoNFe)); }

std::string TNotaDeExemplo::Assinada(const TCredencial& credencial) const {
    return TElemento::Ler(NFe()).Assinado(credencial);
}

}  // namespace kzr::testes
