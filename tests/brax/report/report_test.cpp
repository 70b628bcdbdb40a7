#include <nlohmann/json.hpp>

#include <filesystem>

#include "brax/brax.h"
#include "brax/report/barcode.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "support/fake_desktop.h"
#include "support/pdf.h"

namespace kzr::testes {
namespace {

using nlohmann::json;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

json Campo(std::string_view nome, std::string_view valor) { return {{"Name", nome}, {"Size", 255}, {"Value", valor}}; }

/// A dataset whose rows have one field, Texto.
json Lista(std::string_view nome, const std::vector<std::string>& textos) {
    auto linhas = json::array();
    for (const auto& texto : textos) linhas.push_back({Campo("Dono", "1"), Campo("Texto", texto)});
    return {{"Name", nome}, {"Items", linhas}, {"MasterFields", "Dono"}};
}

std::vector<std::string> Numerados(std::string_view prefixo, int quantos) {
    std::vector<std::string> textos;
    for (int i = 1; i <= quantos; ++i) textos.push_back(Format("%s%d.", prefixo, i));
    return textos;
}

class Report : public TSandbox {
protected:
    Report() {
        ajustes_.ArquivoRtm = "modelo.rtm";
        ajustes_.SalvarComo = "saida.pdf";
        Dados({Campo("Nome", "José")});
        Modelo("corpo\n  texto \"{Nome}\"");
    }

    void Dados(const std::vector<json>& linha, size_t documentos = 1) {
        ajustes_.DadosJson =
            json::array({{{"Name", "Dados"}, {"Items", std::vector(documentos, linha)}}}).dump(-1, ' ', true);
    }
    static void Modelo(std::string_view secoes) {
        SalvarArquivo(Concatenar("pagina largura=150 altura=60 margem=5\n", secoes), "modelo.rtm", {.duravel = false});
    }
    std::vector<std::string> Paginas() {
        brax_.Exportar();
        return PaginasDoPdf("saida.pdf");
    }
    std::string Erro() {
        auto erro = ErroDe([&] { brax_.Exportar(); });
        EXPECT_FALSE(ArquivoExiste("saida.pdf"));
        return erro;
    }

    TkzrBrax brax_;
    IPrintSettings& ajustes_ = brax_.PrintSettings;
};

TEST_F(Report, FieldsFiltersAndOptionalPieces) {
    const struct {
        std::string_view texto, valor, esperado;
    } casos[] = {
        {"{V|documento}", "12ABC34501DE35", "12.ABC.345/01DE-35"},
        {"{V|documento}", "12345678909", "123.456.789-09"},
        {"{V|telefone}", "123", "123"},
        {"{V|casas:2}", "1.234,5000", "1.234,50"},
        {"{V|casas:2}", "0,0012300", "0,00123"},
        {"{V|casas:2}", "1500", "1500,00"},
        {"{V|casas:0}", "100,000", "100"},
        {"{V|datahora}", "2026-03-05T10:20:30-03:00", "05/03/2026 10:20:30"},
        {"{V|trecho:2,4|milhares}", "912349", "1.234"},
        {"{V|troca:1=Um,10=Dez}", "10", "Dez"},
        {"a[ - {V|naozero}][ - {V}]", "0,00", "a - 0,00"},
        {"{@Chave}{@Ausente}", "", "a=b"},
        {R"(\{V\} \"{V}\")", "(Ação) \\ € “ok” 中", "{V} \"(Ação) \\ € “ok” ?\""},
    };
    ajustes_.Params = "Chave=a=b\r\n";
    for (const auto& [texto, valor, esperado] : casos) {
        Dados({Campo("Nome", "x"), Campo("V", valor)});
        Modelo(Format("corpo\n  texto \"%s\"", texto));
        EXPECT_EQ(Paginas().at(0), esperado) << texto;
    }
}

TEST_F(Report, DefinitionsTakeTextsAndContentAndTheLastOneHolds) {
    SalvarArquivo("definir titulo\n  texto \"antigo\"\ndefinir bloco\n  pilha\n    titulo \"$1\"\n    conteudo",
                  "partes.inc");
    Modelo(R"(incluir "PARTES.inc"
definir titulo
  texto "== $1"
corpo
  bloco "um"
    texto "{Nome}"
    + "R$2"
  bloco "oculto" exceto={Nome}
  texto "{Texto}" para=Vazia
  texto "outra" quebra)");
    Dados({Campo("Nome", "José"), Lista("Vazia", {""})});
    EXPECT_THAT(Paginas(), ElementsAre("== um\nJosé\nR$2", "outra"));

    SalvarArquivo("definir bloco\n  pilha\n    texto \"novo\"\n    conteudo", "partes.inc");
    EXPECT_THAT(Paginas().at(0), HasSubstr("novo"));
}

TEST_F(Report, NothingIsLostAtAPageBreak) {
    auto itens = Numerados("item", 40);
    itens[7] = JuntarStrings("\r\n", Numerados("alta", 50));
    Dados({Lista("Itens", itens), Campo("Obs", JuntarStrings(" ", Numerados("obs", 300)))});
    Modelo(R"(cabecalho
  texto "folha {Folha}/{Folhas}"
corpo
  tabela para=Itens
    coluna "TÍTULO" "{Texto}"
  texto "{Sobra}" dividir
rodape se={Folha|igual:1}
  texto "{Obs}" altura=10 transbordar)");

    const auto paginas = Paginas();
    for (size_t i = 0; i < paginas.size(); ++i) {
        EXPECT_THAT(paginas[i], HasSubstr(Format("folha %d/%d", i + 1, paginas.size())));
        EXPECT_EQ(Contem(paginas[i], "TÍTULO"), Contem(paginas[i], "item") || Contem(paginas[i], "alta")) << i;
    }
    const auto tudo = JuntarStrings("", paginas);
    for (const auto& lista : {Numerados("item", 40), Numerados("alta", 50), Numerados("obs", 300)}) {
        for (const auto& texto : lista) EXPECT_EQ(Contar(tudo, texto), texto == "item8." ? 0 : 1) << texto;
    }
}

TEST_F(Report, OnBothSidesEachDocumentStartsASheet) {
    Dados({Campo("Nome", "José")}, 2);
    EXPECT_THAT(Paginas(), ElementsAre("José", "José"));
    ajustes_.FrenteVerso = 1;
    EXPECT_THAT(Paginas(), ElementsAre("José", "", "José"));
}

TEST_F(Report, BarcodesUseSetsCAndAAndScan) {
    EXPECT_THAT(*relatorio::SimbolosCode128("09758364"), ElementsAre(105, 9, 75, 83, 64, 48));
    EXPECT_THAT(*relatorio::SimbolosCode128("5225AB83"), ElementsAre(105, 52, 25, 101, 33, 34, 99, 83, 30));

    // Every pair of digits; odd runs on both sides of letters; and 100 and 102, which only a check symbol takes.
    std::vector<std::string> codigos(4);
    for (int par = 0; par < 100; ++par) codigos[par / 25] += Format("%2.2d", par);
    codigos.insert(codigos.end(), {"123AB12345C1D123E1", "0049", "0050"});
    Dados({Lista("Codigos", codigos)});
    Modelo("corpo\n  barras \"{Texto}\" para=Codigos altura=7 margem=1");
    brax_.Exportar();
    EXPECT_THAT(CodigosDeBarrasDoPdf("saida.pdf"), testing::UnorderedElementsAreArray(codigos));
}

TEST_F(Report, ABrokenTemplateNamesItsLine) {
    const std::pair<std::string_view, std::string_view> casos[] = {
        {"corpo\n  circulo", "linha 3: elemento desconhecido"},
        {"corpo\n  texto \"a\" largura=nan", "linha 3: atributo inválido"},
        {"corpo\n  texto \"a", "linha 3: falta fechar as aspas"},
        {"corpo\n  texto \"{Nome\"", "linha 3: falta fechar a chave"},
        {"corpo\n  texto \"{Nomee}\"", "linha 3: campo desconhecido"},
        {"corpo\n  texto \"{Nome|cor}\"", "linha 3: filtro desconhecido"},
        {"corpo\n    pilha\n  pilha", "linha 4: o recuo não coincide"},
        {"corpo\n  barras \"{Nome}\"", "linha 3: o código de barras não pode conter"},
        {"corpo\n  espaco altura=51", "linha 3: o elemento não cabe"},
        {"cabecalho altura=51\ncorpo\n  pilha", "linha 1: o cabeçalho e o rodapé não cabem"},
        {"incluir \"nada.inc\"", "linha 2: arquivo não encontrado"},
        {"incluir \"modelo.rtm\"", "linha 2: inclusões demais"},
        {"definir a\n  a\n  a\ncorpo\n  a", "linha 3: níveis demais"},
        {"definir a\n  a \"$1$1$1\"\ncorpo\n  a \"x\"", "linha 3: as definições geram um modelo grande demais"},
        {"", "linha 1: o modelo não tem corpo"},
    };
    for (const auto& [secoes, erro] : casos) {
        Modelo(secoes);
        EXPECT_THAT(Erro(), AllOf(HasSubstr("EkzrBraxError, "), HasSubstr(Concatenar("modelo.rtm, ", erro))));
    }
}

TEST_F(Report, AMissingDatasetFailsOnlyWhenAskedTo) {
    Modelo("corpo\n  texto \"{Texto}\" para=Lotes");
    ajustes_.ValidarSubreport = true;
    EXPECT_THAT(Erro(), AllOf(HasSubstr("subreport"), HasSubstr("datapipeline")));
    ajustes_.ValidarSubreport = false;
    EXPECT_THAT(Paginas(), ElementsAre(""));
}

TEST_F(Report, BadDataOrTargetLeavesNoFile) {
    const auto inteiro = ajustes_.DadosJson;
    for (size_t tamanho = 0; tamanho < inteiro.size(); ++tamanho) {
        ajustes_.DadosJson = inteiro.substr(0, tamanho);
        EXPECT_THAT(Erro(), HasSubstr(tamanho == 0 ? "Não há dados" : "dados do relatório são inválidos"));
    }
    ajustes_.DadosJson = inteiro;
    ajustes_.SalvarComo = "modelo.rtm/saida.pdf";
    EXPECT_THAT(Erro(), HasSubstr("modelo.rtm/saida.pdf"));
    ajustes_.SalvarComo = "";
    EXPECT_THAT(Erro(), HasSubstr("destino da exportação não foi informado"));
}

TEST_F(Report, TheLogoIsAPngOrAJpegAndADamagedOneIsAnError) {
    Modelo("corpo\n  logotipo altura=20");
    for (const auto& [nome, imagem] : {std::pair{"logo.png", "600 +600 +rgb"}, {"logo.jpg", "120 +120 +rgb .* jpeg"}}) {
        ajustes_.LogotipoEmitente = NoRepositorio(Concatenar("tests/fixtures/", nome));
        brax_.Exportar();
        EXPECT_THAT(Executar({"pdfimages", "-list", CaminhoCompleto("saida.pdf")}).saida,
                    testing::ContainsRegex(imagem));
        ApagarArquivo("saida.pdf");

        const auto bytes = LerBytes(ajustes_.LogotipoEmitente);
        ajustes_.LogotipoEmitente = "danificado";
        for (const size_t tamanho : {size_t{0}, size_t{20}, bytes.size() / 2}) {
            SalvarArquivo(bytes.substr(0, tamanho), "danificado", {.duravel = false});
            EXPECT_THAT(Erro(), AllOf(HasSubstr("Não foi possível ler o logotipo"), HasSubstr("danificado")));
        }
    }
}

TEST_F(Report, HtmlIsSelfContainedAndEscaped) {
    Dados({Campo("Nome", "<script>José & Cia</script>")});
    Modelo("corpo\n  logotipo altura=10\n  texto \"{Nome}\"");
    ajustes_.LogotipoEmitente = NoRepositorio("tests/fixtures/logo.png");
    ajustes_.FormatoExportacao = 2;
    ajustes_.SalvarComo = "saida.html";
    brax_.Exportar();

    const auto xpath = [](const char* caminho) {
        return Executar({"xmllint", "--xpath", caminho, CaminhoCompleto("saida.html")}).saida;
    };
    EXPECT_EQ(xpath("string(//text)"), "<script>José & Cia</script>\n");
    EXPECT_THAT(xpath("string(//image/@href)"), testing::StartsWith("data:image/png;base64,iVBOR"));
}

TEST_F(Report, TheSpoolerTheViewerAndTheEditorGetTheirFiles) {
    const TAreaDeTrabalho area;
    area.Instalar("lp");
    area.Instalar("xdg-open");
    ajustes_.Impressora = "Expedição";
    ajustes_.QtdeCopias = 2;
    ajustes_.FrenteVerso = 1;
    ajustes_.FormatoExportacao = 2;
    brax_.Imprimir();
    EXPECT_THAT(area.Argumentos("lp"), AllOf(HasSubstr("-d\nExpedição\n-n\n2\n"), HasSubstr("long-edge")));
    EXPECT_THAT(TextoDoPdf(area.Recebido("lp")), HasSubstr("José"));

    const auto visualizar = [&] {
        brax_.Visualizar();
        return std::string(Trim(area.Argumentos("xdg-open")));
    };
    const auto antigo = visualizar();
    const auto recente = visualizar();
    std::filesystem::last_write_time(antigo, std::filesystem::last_write_time(antigo) - std::chrono::hours(25));
    EXPECT_THAT(TextoDoPdf(visualizar()), HasSubstr("José"));
    EXPECT_FALSE(ArquivoExiste(antigo));
    EXPECT_TRUE(ArquivoExiste(recente));

    Modelo("quebrado");
    brax_.Editar();
    EXPECT_EQ(Trim(area.Argumentos("xdg-open")), CaminhoCompleto("modelo.rtm"));

    area.Instalar("xdg-open", "exit 3");
    EXPECT_THAT(ErroDe([&] { brax_.Editar(); }), HasSubstr("EkzrBraxError, Não foi possível abrir o editor"));
}

}  // namespace
}  // namespace kzr::testes
