#include "platform/text.h"
#include "support/host.h"
#include "support/installation.h"

// The events' documents are rebuilt where each is sent, in events_test.cpp.
namespace kzr::testes {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

class Distribution : public TInstalacao {
protected:
    const TNotaDeExemplo nota_{.Numero = 2};
    const std::string arquivo_ = "XmlDestinatario/" + nota_.Chave() + "-nfe.xml";
};

TEST_F(Distribution, InvoiceIsRebuiltFromEachKindOfAnswer) {
    KZR_EXIGIR_REFERENCIA();
    const auto lote = TNotaDeExemplo{}.Assinada(autoridade_.Emitente) + nota_.Assinada(autoridade_.Emitente);
    const std::string recibo(Entre(Chamar(EnviarNF, "1", lote, 0, ini_, 1), "<nRec>", "<"));
    const auto processado = Chamar(ConsultarRecibo, recibo, ini_, 1);
    const auto situacao = Chamar(ConsultarNF, nota_.Chave(), ini_, 1);
    const auto envio = UltimoArquivoDeLog("env-lot");

    for (const auto& retorno : {UltimoArquivoDeLog("pro-rec"), processado, situacao}) {
        ApagarArquivo("refeita.xml");
        const auto xml = Chamar(GerarXMLEnvioDestinatario, nota_.Chave(), envio, retorno, "refeita.xml", ini_);
        EXPECT_EQ(Trim(LerBytes("refeita.xml")), xml);
        EXPECT_EQ(Entre(xml, "<NFe", "</NFe>"), Entre(LerBytes(arquivo_), "<NFe", "</NFe>"));
        EXPECT_THAT(xml, HasSubstr("<chNFe>" + nota_.Chave()));
        EXPECT_TRUE(ValidoNoEsquemaOficial(xml, "4.00-pl010/procNFe_v4.00.xsd"));
        EXPECT_TRUE(AssinaturaConfere(xml));
    }
    EXPECT_EQ(FalhaDe(GerarXMLEnvioDestinatario, nota_.Chave(), envio, "", "", ini_),
              "EkzrCheckParams, Log de consulta de Recibo não informado");
}

TEST_F(Distribution, VoidingIsRebuiltForItsOwnIdOnly) {
    Chamar(InutilizarNF, "", "26", kCnpjEmitente, "55", "1", "10", "12", "Numeros pulados por engano", ini_, 1);
    const auto pedido = UltimoArquivoDeLog("ped-inu");
    const auto retorno = autoridade_.UltimoPedido().Retorno;
    const std::string id(Entre(LerArquivo(pedido), "Id=\"", "\""));
    EXPECT_EQ(Chamar(GerarXMLInutilizacaoDestinatario, id, pedido, retorno, "", ini_),
              LerBytes(ListarDiretorio("XmlDestinatario").at(0)));
    EXPECT_THAT(FalhaDe(GerarXMLInutilizacaoDestinatario, "ID41", pedido, retorno, "", ini_), HasSubstr("não confere"));
}

TEST_F(Distribution, ValidationChecksTheSchemaAndThatTheProtocolIsTheInvoices) {
    KZR_EXIGIR_REFERENCIA();
    Chamar(EnviarNFSincrono, "1", nota_.Assinada(autoridade_.Emitente), 0, ini_, 1);
    const auto xml = LerArquivo(arquivo_);
    const auto achados = [&](const std::string& documento) {
        char16_t* erros = nullptr;
        const bool valido = Chamar(ValidarArquivoXmlDestinatario, documento, &erros, ini_);
        EXPECT_EQ(valido, erros == nullptr);
        return Recebido(erros);
    };
    EXPECT_EQ(achados(xml), "");
    EXPECT_EQ(achados(arquivo_), "");
    EXPECT_EQ(achados(Substituir(xml, Concatenar("<digVal>", Entre(xml, "<digVal>", "<")), "<digVal>AAAA")),
              "O DigestValue da nota assinada, difere do digVal do protocolo processado\r\n");
    EXPECT_THAT(achados(Substituir(xml, "<mod>55", "<mod>99")), AllOf(HasSubstr("mod"), EndsWith("\r\n")));
    EXPECT_NE(achados(""), "");
    EXPECT_FALSE(Chamar(ValidarArquivoXmlDestinatario, "falta.xml", nullptr, ini_));
}

}  // namespace
}  // namespace kzr::testes
