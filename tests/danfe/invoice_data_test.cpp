/*
 * Loads sample invoices and compares the rows handed to the report with the text expected in
 * print. A test edits the sample XML by replacing pieces of it, CarregarDados turns the result
 * into one row per invoice, and Detalhe reaches the nested rows for items, payments, references
 * and the like. Campos flattens the named fields for comparison, with a bar between fields and a
 * semicolon between rows. Options are set on the shared loader before the load that should obey
 * them, and a test replaces the loader to try another manual version.
 */
#include "danfe/invoice_data.h"

#include "danfe/reading.h"
#include "danfe/versions.h"
#include "rows.h"

namespace kzr::testes {
namespace {

using testing::EndsWith;

class DanfeData : public TSandbox {
protected:
    using TTrocas = std::initializer_list<std::pair<std::string_view, std::string_view>>;

    // The protocol is added before the replacements, so these can alter it too. Only the first
    // invoice is returned, and at(0) throws if the load gave no row.
    TLinhaRelatorio Nota(TTrocas trocas = {}, const TNotaDeExemplo& nota = {}) const {
        return dados_->CarregarDados(Trocar(ComProtocolo(nota), trocas)).Linhas.at(0);
    }
    TLinhaRelatorio Item(TTrocas trocas = {}) const { return Nota(trocas).Detalhe("DadosItens").Linhas.at(0); }
    // Swaps what lies between the ICMS tags of the sample's item, leaving the tags themselves. The
    // text to replace comes from the default sample, the same one that Item loads.
    TLinhaRelatorio ItemComIcms(std::string_view grupo) const {
        return Item({{Entre(TNotaDeExemplo().InfNFe(), "<ICMS>", "</ICMS>"), grupo}});
    }
    std::string Erro(std::string_view xml) const {
        return ErroDe([&] { dados_->CarregarDados(xml); });
    }

    std::unique_ptr<TkzrNFeDanfeDados> dados_ = TkzrNFeDanfeDados::Criar(vm60);
};

TEST(DanfeAmounts, KeepTheirDecimalsAndGroupTheirThousands) {
    // A number without a decimal point is left ungrouped, as 1234567 shows. With a point, the
    // decimals are kept as they came, so 1234.5 gives 1.234,5, and the minus sign is not counted
    // as a digit: -123.00 gets no dot.
    const std::pair<std::string_view, std::string_view> casos[] = {
        {"", "0,00"},          {"1234567", "1234567"},           {"0.00", "0,00"},       {"123.45", "123,45"},
        {"1234.5", "1.234,5"}, {"1234567.891", "1.234.567,891"}, {"-123.00", "-123,00"}, {"-123456.00", "-123.456,00"},
    };
    for (const auto& [xml, impresso] : casos) EXPECT_EQ(FormatarValor(xml), impresso);
}

TEST_F(DanfeData, ShowsIdentificationPartiesAndTotals) {
    dados_->FraseHomologacao = "TESTE";
    dados_->FraseContingencia = "PANE";
    const auto nota =
        Nota({{"<tpNF>", "<dhSaiEnt>2026-01-16T08:05:00-03:00</dhSaiEnt><tpNF>"},
              {"EMPRESA DE TESTE", "A &amp; B"},
              {"<det ", "<entrega><CPF>52998224725</CPF><xLgr>Cais</xLgr></entrega><det "},
              {"</ICMSTot>", "</ICMSTot><ISSQNtot><vBC>7.00</vBC></ISSQNtot><retTrib><vIRRF>1.05</vIRRF></retTrib>"},
              {"</pag>", "<vTroco>3.00</vTroco></pag>"}},
             {.Numero = 123, .Itens = 120});
    // The number is padded to nine digits, and the exit date and time are split from the single
    // dhSaiEnt.
    EXPECT_EQ(Campos(nota, "nNF nTpNF DtEmissao DtSaida hSaida"), "000000123|1|15/01/2026|16/01/2026|08:05:00");
    EXPECT_EQ(nota.Valor("CodBarra"), TNotaDeExemplo{.Numero = 123}.Chave());
    // FraseContingencia was set but stays blank, because this invoice was not issued in
    // contingency.
    EXPECT_EQ(Campos(nota, "nProt FraseHomologacao FraseContingencia CodBarraDadosNFe"), "135260000000001|TESTE||");
    // EntCNPJ also takes a CPF when the delivery place has no CNPJ.
    EXPECT_EQ(Campos(nota, "EmitNome EmitEnd DestCNPJ EntCNPJ"),
              "A & B LTDA|Rua das Acacias, 100|11444777000161|52998224725");
    // The 120 items of 10.00 each add up to the base of 1.200,00.
    EXPECT_EQ(Campos(nota, "BaseCalcIcms TotalItemBCalcIcms TotalItemBcalcFCP ValorTotTrib BaseCalcISSQN vIRRF vTroco"),
              "1.200,00|1.200,00|0,00|0,00|7,00|1,05|3,00");
    EXPECT_EQ(Campos(nota.Detalhe("DadosLocalEntrega"), "nNF CnpjCpf xLgr"), "000000123|52998224725|Cais");
    EXPECT_EQ(Campos(nota.Detalhe("DadosPagamento"), "tPag vPag"), "01|1.200,00");
    // The limit counts characters, not bytes: 300 letters are cut to 255, and each takes two bytes
    // in UTF-8, which makes 510.
    EXPECT_EQ(Nota({{"Venda de mercadoria", Substituir(std::string(300, '.'), ".", "ç")}}).Valor("NatOper").size(),
              510);
}

TEST_F(DanfeData, RefusesAnInvoiceThatMayNotTravel) {
    constexpr auto kSemProtocolo = "EkzrNFeReportException, O Xml não é válido para impressão em modo Normal / SCAN";
    // These emission types need a protocol; 2, 4 and 5 on the next line print without one.
    for (const int tpEmis : {1, 3, 6, 7}) EXPECT_EQ(Erro(TNotaDeExemplo{.tpEmis = tpEmis}.NFe()), kSemProtocolo);
    for (const int tpEmis : {2, 4, 5}) EXPECT_EQ(Erro(TNotaDeExemplo{.tpEmis = tpEmis}.NFe()), "");
    // One invoice without its protocol refuses the whole load, even beside one that could print
    // alone.
    EXPECT_EQ(Erro(TNotaDeExemplo{.tpEmis = 5}.NFe() + TNotaDeExemplo().NFe()), kSemProtocolo);
    for (const auto cStat : {"150", "301", "302"}) EXPECT_EQ(Erro(ComProtocolo({}, cStat)), "");
    EXPECT_THAT(Erro(ComProtocolo({}, "110")), EndsWith("Danfe não autorizada para Impressão."));
    EXPECT_THAT(Erro(Trocar(ComProtocolo({}), {{kProtocolo, ""}})), EndsWith("Número de Protocolo não encontrado."));
    // An unclosed element, a foreign root and the name of a file that does not exist all end in
    // the same error.
    for (const auto xml : {"<nfeProc>", "<outro/>", "nao-existe.xml"}) {
        EXPECT_EQ(Erro(xml), "EkzrNFeExportarPreverDanfeException, XML para exportação do Danfe inválido.");
    }

    // Without the business rules the result is a mere preview: the protocol in the XML is not
    // shown, and the phrase appears although tpAmb is 1.
    dados_->ValidarRegrasNegocio = false;
    EXPECT_EQ(Campos(Nota({}, {.tpAmb = 1}), "nProt FraseHomologacao"), "|PREVISÃO DE DANFE. SEM VALOR FISCAL");

    // The new loader starts with its own option values, so the rules switched off above are not
    // carried over. This version asks for a signature element, and an empty one is enough.
    dados_ = TkzrNFeDanfeDados::Criar(vm202a);
    EXPECT_THAT(Erro(ComProtocolo({})), EndsWith("A Nota não possui Assinatura"));
    EXPECT_EQ(Campos(Nota({{"</NFe>", "<Signature/></NFe>"}}), "nTpNF nProt TraModFrete TraDescMod"), "2||9|");
}

TEST_F(DanfeData, GivesEachInvoiceItsOwnRowsAndMarks) {
    dados_->ImprimirTarjaCancelada = dados_->ImprimirTarjaDenegada = true;
    // With equal numbers, rows or marks matched by number alone would mix the two invoices.
    const TNotaDeExemplo outra{.Itens = 2, .Cnpj = "12ABC34501DE35"};  // the same number
    // The vehicle is put into the first invoice only, and the cancellation belongs to the second.
    const auto notas =
        dados_->CarregarDados(Trocar(ComProtocolo({}, "302", "Uso denegado"),
                                     {{"</prod>", "<veicProd><tpOp>1</tpOp><chassi>X9</chassi></veicProd></prod>"}}) +
                              ComProtocolo(outra) + Cancelamento(outra));
    EXPECT_EQ(Campos(notas, "TarjaCancelada TarjaDenegada"), "|NFe SEM VALOR FISCAL\r\nUso denegado; CANCELADA|");
    const auto& primeiros = notas.Linhas.at(0).Detalhe("DadosItens");
    const auto& segundos = notas.Linhas.at(1).Detalhe("DadosItens");
    // Item numbers start again at 00001 in each invoice.
    EXPECT_EQ(Campos(primeiros, "Item") + " e " + Campos(segundos, "Item"), "00001 e 00001; 00002");
    EXPECT_EQ(Campos(primeiros.Linhas[0].Detalhe("DadosVeiculosNovos"), "Item tpOp chassi"), "00001|1|X9");
    // An item without a vehicle still gets a detail row, blank but for its number.
    EXPECT_EQ(Campos(segundos.Linhas[0].Detalhe("DadosVeiculosNovos"), "Item tpOp chassi"), "00001||");
}

TEST_F(DanfeData, ShowsWhatBacksAContingency) {
    dados_->FraseContingencia = "PANE";
    const auto protocolos = [&](std::string_view xml) {
        return Campos(dados_->CarregarDados(xml), "nProt nProtEpec dhRecbto");
    };
    const TNotaDeExemplo epec{.tpEmis = 4};
    // The reason given in the invoice follows the phrase in square brackets.
    EXPECT_EQ(Nota({}, epec).Valor("FraseContingencia"), "PANE [Autorizador do estado fora do ar]");
    // Protocols are matched per invoice: the second row stays blank although the first has one.
    EXPECT_EQ(protocolos(ComProtocolo(epec) + epec.NFe()), "135260000000001||2026-01-15T10:31:00-03:00; ||");
    dados_->ProtocoloDPEC = "D";
    dados_->DataHoraDPEC = "ontem";
    // With no protocol in the XML, the DPEC values fill nProt and dhRecbto, printed just as they
    // were set.
    EXPECT_EQ(protocolos(epec.NFe()), "D||ontem");
    dados_->ProtocoloEPEC = "E";
    dados_->DataHoraEPEC = "hoje";
    // The EPEC values win over the DPEC ones still set, and the number moves from nProt to
    // nProtEpec.
    EXPECT_EQ(protocolos(epec.NFe()), "|E|hoje");
}

TEST_F(DanfeData, ComputesTheSecondBarcodeOfASecurityForm) {
    const TkzrNFeDanfeDados30 dados;
    const auto nota = TNotaDeExemplo{.tpEmis = 5}.NFe();
    // In order: state code, emission type, the recipient's CNPJ, the total in cents over fourteen
    // digits (10.00 gives 1000), the ICMS and ICMS-ST marks, and the day of issue. ComDigito adds
    // the check digit, for 36 digits in all.
    const auto codigo = ComDigito(
        "35"
        "5"
        "11444777000161"
        "00000000001000"
        "12"
        "15");
    EXPECT_EQ(dados.CalcularCodigoBarras(nota), codigo);
    // A total without decimals must give the same cents as 10.00.
    EXPECT_EQ(dados.CalcularCodigoBarras(Trocar(nota, {{"<vNF>10.00", "<vNF>10"}})), codigo);
    // Whether ICMS and ICMS-ST are shown is for the totals to say, whatever the first item has.
    const auto destaques = [&](TTrocas trocas) {
        // The marks follow 2 + 1 + 14 + 14 = 31 digits. The first is for ICMS and the second for
        // ICMS-ST, with 1 for present and 2 for absent.
        return dados.CalcularCodigoBarras(Trocar(nota, trocas)).substr(31, 2);
    };
    EXPECT_EQ(destaques({{"<vBC>10.00", "<vBC>0.00"}}), "12");
    EXPECT_EQ(destaques({{"<ICMSTot><vBC>10.00", "<ICMSTot><vBC>0"}}), "22");
    EXPECT_EQ(destaques({{"<vBCST>0.00", "<vBCST>5.00"}, {"</ICMS00>", "<vBCST>0.00</vBCST></ICMS00>"}}), "11");
    const auto exportacao =
        Trocar(nota, {{Entre(nota, "<dest>", "</dest>"),
                       "<idEstrangeiro>AB-123456789012345</idEstrangeiro><enderDest><UF>EX</UF></enderDest>"}});
    // A recipient abroad gets 99 as the state and fourteen zeros in place of the CNPJ; the foreign
    // identification is not used.
    EXPECT_THAT(dados.CalcularCodigoBarras(exportacao), testing::MatchesRegex("9950{14}0{10}10001215[0-9]"));
    // An invoice of normal emission has no second barcode, which is an empty result and not an
    // error; empty XML is an error.
    EXPECT_EQ(dados.CalcularCodigoBarras(ComProtocolo({})), "");
    EXPECT_THAT(ErroDe([&] { dados.CalcularCodigoBarras(""); }), EndsWith("código de barras está vazio."));
}

TEST_F(DanfeData, FindsTheVehicleInItsGroupATrailerOrTheText) {
    // The cases follow the order of precedence: the vehicle's own group, then the first trailer,
    // then the free text. In the text a plate counts only after the word PLACA, in either plate
    // format; it is put in capitals, and a suffix such as -sp gives the state. A bare ABC1234 is
    // ignored.
    const std::tuple<std::string_view, std::string_view, std::string_view> casos[] = {
        {"<veicTransp><placa>AAA1111</placa><UF>PR</UF></veicTransp><reboque><placa>B</placa></reboque>",
         "PLACA ABC1234", "AAA1111|PR"},
        {"<reboque><placa>BBB2222</placa></reboque><reboque><placa>C</placa></reboque>", "", "BBB2222|"},
        {"", "Ver PLACA: abc1234-sp hoje", "ABC1234|SP"},
        {"", "PLACA VEICULO:ABC1D23", "ABC1D23|"},
        {"", "Pedido ABC1234", "|"},
    };
    for (const auto& [grupos, infCpl, esperado] : casos) {
        const auto fim = Concatenar(grupos, "</transp><infAdic><infCpl>", infCpl, "</infCpl></infAdic>");
        EXPECT_EQ(Campos(Nota({{"</transp>", fim}}), "VeiPlaca VeiUF"), esperado);
    }
}

TEST_F(DanfeData, ShowsOneVolumeOrTheSumOfAll) {
    // Loads afresh on every call, so the option changed between the two checks takes effect.
    const auto nota = [&] {
        return Nota({{"</transp>",
                      "<vol><qVol>2</qVol><esp>Caixa</esp><pesoL>0.250</pesoL><pesoB>1200.000</pesoB></vol>"
                      "<vol><qVol>1</qVol><esp>Saco</esp><pesoL>0.250</pesoL></vol></transp>"}});
    };
    constexpr auto kCampos = "VolQuantidade VolEspecie VolPesoBruto VolPesoLiquido ObsContribuinte";
    // The last volume wins and nothing is carried over from the first: the gross weight is blank
    // because the second volume has none.
    EXPECT_EQ(Campos(nota(), kCampos), "1|Saco||0,250|");
    dados_->ImprimirVolume = true;
    // The sums are 2 + 1 = 3 and 0.250 + 0.250 = 0.500, and a missing gross weight adds nothing.
    // The species gives way to a pointer to the additional information, where each volume has its
    // line. Weights are not grouped: 1200,000 has no thousands dot.
    EXPECT_EQ(Campos(nota(), kCampos),
              "3|VER INF. COMP.|1200,000|0,500|Esp.: Caixa Marca:  Num.:  Qtd.: 2 P.Liq.: 0,250\r\n"
              "Esp.: Saco Marca:  Num.:  Qtd.: 1 P.Liq.: 0,250\r\n");
}

TEST_F(DanfeData, ListsReferencesAndInstalments) {
    const auto nota = Nota(
        {{"</ide>",
          "<NFref><refCTe>57</refCTe></NFref><NFref><refNFP><CPF>52998224725</CPF><nNF>8</nNF></refNFP></NFref></ide>"},
         {"<pag>",
          "<cobr><fat><nFat>1234.5</nFat><vOrig>1500.00</vOrig></fat>"
          "<dup><nDup>002</nDup><dVenc>2026-03-15</dVenc><vDup>1000.00</vDup></dup>"
          "<dup><nDup>001</nDup><dVenc>2026-02-15</dVenc><vDup>500.00</vDup></dup></cobr><pag>"}});
    // Each reference gives a row in both lists, blank in the one for the other kind, so two
    // references make two rows here and two below.
    EXPECT_EQ(Campos(nota.Detalhe("DadosCTeReferenciado"), "nNF ChaveCTeRef"), "000000001|57; 000000001|");
    EXPECT_EQ(Campos(nota.Detalhe("DadosNFProdutorRuralReferenciada"), "NumeroNFProdutorRef CNPJNFProdutorRef"),
              "|; 8|52998224725");
    // The invoice number looks like an amount but must stay as written, while a missing discount
    // prints as 0,00.
    EXPECT_EQ(Campos(nota.Detalhe("DadosFatura"), "NumeroFatura valorOriginalFatura ValorDesconto"),
              "1234.5|1.500,00|0,00");
    const auto& duplicatas = nota.Detalhe("DadosCobranca");
    // Instalments are put in order, although the XML lists 002 first.
    EXPECT_EQ(Campos(duplicatas, "NumDuplicata DtVencimento ValorDuplicata"),
              "001|15/02/2026|500,00; 002|15/03/2026|1.000,00");
    // Sorting does not renumber the handles: 001, read second, keeps the greater one. They are
    // compared as numbers, not as text.
    EXPECT_GT(StrToInt(duplicatas.Linhas[0].Valor("Handle_Duplicata")),
              StrToInt(duplicatas.Linhas[1].Valor("Handle_Duplicata")));
}

TEST_F(DanfeData, ShowsAnItemWithItsTaxes) {
    dados_->LineDelimiter = ";";
    EXPECT_EQ(
        Campos(
            Item({{"0001</cProd>", "P&amp;D;1</cProd>"},
                  {"Parafuso sextavado 1", "Porca &amp; arruela;<![CDATA[<M8>]]>"}}),
            "ItemCodigo ItemDescricao ItemQuantidade ItemUnidadeTributada ItemCST ItemVIcms ItemCSTPIS ItemBCalcPIS"),
        "P&D;1|Porca & arruela\r<M8>|4,0000||00|1,80|07|0,00");
    dados_->ImprimirUnidadeTributada = true;
    EXPECT_EQ(Campos(Item(), "ItemUnidadeTributada ItemVUnitTributado"), "UN|2,50");
    // The tax relieved goes to its own field, and ItemVIcms stays blank even though the group has
    // a vICMS.
    EXPECT_EQ(Campos(ItemComIcms(
                         "<ICMS40><vICMS>1.00</vICMS><vICMSDeson>0.70</vICMSDeson><motDesICMS>7</motDesICMS></ICMS40>"),
                     "ItemVIcms ItemVIcmsDesonerado"),
              "|0,70");
    EXPECT_EQ(ItemComIcms("<ICMSSN102><CSOSN>102</CSOSN></ICMSSN102>").Valor("ItemCST"), "102");
    // The ISSQN group is added beside the ICMS one, and its presence alone blanks the CST.
    EXPECT_EQ(Item({{"<PIS>", "<ISSQN><vBC>10.00</vBC></ISSQN><PIS>"}}).Valor("ItemCST"), "");
}

TEST_F(DanfeData, AddsTheFundAndTheSinglePhaseTaxToAnItemOnRequest) {
    constexpr auto kFcp = "<ICMS00><CST>00</CST><vBC>100.00</vBC><pFCP>2.0000</pFCP><vFCP>2.00</vFCP></ICMS00>";
    EXPECT_EQ(ItemComIcms(kFcp).Valor("ItemObs"), "");
    dados_->MensagemFCP = dados_->MensagemIcmsMonofasico = true;
    // The fund's own base is taken from vBC, and rates keep the decimals they came with. The ST
    // text starts with an extra line break, the retained single-phase tax gets a line after the
    // item's own, and CST 61 yields a fixed sentence without amounts.
    const std::pair<std::string_view, std::string_view> casos[] = {
        {kFcp, "\r\nBase de Cálculo FCP: R$100,00\r\nAlíquota FCP: 2,0000%\r\nValor FCP: R$2,00"},
        {"<ICMS10><vBCFCPST>9.00</vBCFCPST><pFCPST>1.00</pFCPST><vFCPST>0.09</vFCPST></ICMS10>",
         "\r\n\r\nBase de Cálculo FCP ST: R$9,00\r\nAlíquota FCP ST: 1,00%\r\nValor FCP ST: R$0,09"},
        {"<ICMS15><CST>15</CST><qBCMono>10.0</qBCMono><adRemICMS>1.2</adRemICMS><vICMSMono>12.00</vICMSMono>"
         "<qBCMonoReten>2.0</qBCMonoReten><adRemICMSReten>0.5</adRemICMSReten><vICMSMonoReten>1.00</vICMSMonoReten></ICMS15>",
         "\r\nICMS monofásico próprio: BC 10,0 (em litros); Alíquota: R$ 1,2; ICMS mono: R$ 12,00"
         "\r\nICMS monofásico sujeito a retenção: BC 2,0 (em litros); Alíquota: R$ 0,5; ICMS mono: R$ 1,00"},
        {"<ICMS61><CST>61</CST></ICMS61>",
         "\r\nICMS monofásico sobre combustíveis cobrado anteriormente conforme Convênio ICMS 199/2022"},
    };
    for (const auto& [icms, obs] : casos) EXPECT_EQ(ItemComIcms(icms).Valor("ItemObs"), obs);
}

TEST_F(DanfeData, ListsBatchesAndImportsAsEachManualDoes) {
    const auto atual = Item(
        {{"</prod>",
          "<DI><nDI>A</nDI><dDI>2025-12-01</dDI><adi><nAdicao>1</nAdicao></adi><adi><nAdicao>2</nAdicao></adi></DI>"
          "<DI><nDI>B</nDI></DI><rastro><nLote>L1</nLote><dVal>2027-01-31</dVal></rastro></prod>"}});
    // There is one row per addition, repeating its declaration. B has no addition and still gets a
    // row, so it is not lost from the print.
    EXPECT_EQ(Campos(atual.Detalhe("DadosDeclaracoesImportacao"), "Item nDI dDI nAdicao"),
              "00001|A|01/12/2025|1; 00001|A|01/12/2025|2; 00001|B||");
    EXPECT_EQ(Campos(atual.Detalhe("DadosLotesRastreabilidade"), "nLote dVal"), "L1|31/01/2027");
    EXPECT_EQ(Nota({{"<modFrete>9", "<modFrete>1"}}).Valor("TraDescMod"), "1 - Dest.");

    dados_ = TkzrNFeDanfeDados::Criar(vm50a);
    const auto antigo =
        Item({{"</prod>", "<med><nLote>L1</nLote><dFab>2025-01-31</dFab><vPMC>9.90</vPMC></med></prod>"}});
    EXPECT_EQ(Campos(antigo.Detalhe("DadosLotesMedicamento"), "nLote dFab vPMC"), "L1|31/01/2025|9,90");
    // The item's own field keeps the date as in the XML; only the detail row reformats it.
    EXPECT_EQ(antigo.Valor("ItemDFab"), "2025-01-31");
    // In layout 2.00 the issue date comes from dEmi. This manual also words the freight
    // differently and leaves the fund's base blank, where the default loader prints 0,00.
    EXPECT_EQ(
        Campos(Nota({{"<modFrete>9", "<modFrete>1"}, {"\"4.00\"><ide>", "\"2.00\"><ide><dEmi>2009-12-01</dEmi>"}}),
               "TraDescMod DtEmissao vTroco TotalItemBcalcFCP"),
        "1-Dest/Rem|01/12/2009|0,00|");
}

TEST_F(DanfeData, BuildsTheAdditionalInformationInItsOrder) {
    dados_->LineDelimiter = "|";
    // Every line expected below is shorter than 200 characters and there are fewer than 20 of
    // them.
    dados_->InfCplMaxCol = 200;
    dados_->InfCplMaxRow = 20;
    const auto nota = [&] {
        return Nota(
            {{"<vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP>",
              "<vICMSDeson>10.50</vICMSDeson><vFCP>2.00</vFCP><vICMSUFDest>4.00</vICMSUFDest><vICMSUFRemet>0.00</vICMSUFRemet>"
              "<qBCMono>3000.00</qBCMono><vICMSMono>3670.00</vICMSMono>"},
             {"<pag>", "<cobr><dup><nDup>001</nDup><dVenc>2026-03-15</dVenc><vDup>1500.00</vDup></dup></cobr><pag>"},
             {"</pag>",
              "</pag><infAdic><infAdFisco>F</infAdFisco><infCpl>a &lt; b|c</infCpl>"
              R"(<obsCont xCampo="C1"><xTexto>T1</xTexto></obsCont><obsCont xCampo="C2"><xTexto>T2</xTexto></obsCont></infAdic>)"}});
    };
    // Only the first obsCont reaches the two single fields; the detail rows checked next hold
    // both. The note to the tax authority comes after the taxpayer's text, under its own heading,
    // with no option set.
    EXPECT_EQ(Campos(nota(), "IdentCampo ContCampo vICMSUFDest ObsContribuinte"),
              "C1|T1|4,00|a < b\r\nc\r\nObservações destinadas ao Fisco:\r\nF\r\n");
    EXPECT_EQ(Campos(nota().Detalhe("DadosObsCont"), "xCampo xTexto"), "C1|T1; C2|T2");

    dados_->ImprimirDuplicata = dados_->ImprimirObsCont = dados_->MensagemPartilhaAutomatica = true;
    dados_->MensagemFCP = dados_->MensagemIcmsDesonerado = dados_->MensagemIcmsMonofasico = true;
    // The order is fixed: instalments, the taxpayer's text, the note to the tax authority, the
    // interstate share, the obsCont entries, the fund, the relieved tax and the single-phase tax.
    // The totals carry no single-phase rate, so it is worked out as 3670 / 3000 = 1,2233.
    EXPECT_EQ(nota().Valor("ObsContribuinte"),
              "Parcela Num.: 001, Venc.: 15/03/2026, Valor: 1.500,00\r\n"
              "a < b\r\nc\r\n"
              "Observações destinadas ao Fisco:\r\nF\r\n"
              "Total do ICMS interestadual para a UF do destinatário: 4,00 C1: T1\r\n C2: T2\r\n\r\n"
              "Total FCP R$:2,00\r\n"
              " Valor do ICMS Desonerado: 10,50\r\n"
              "ICMS monofásico próprio: BC 3000 (em litros); Alíquota: R$ 1,2233; ICMS mono: R$ 3670\r\n");
}

}  // namespace
}  // namespace kzr::testes
