/*
 * Turns the documents of the data into painted sheets. Diagramar loads the template and the data,
 * and for each document Paginar runs a TPaginador until the supposed number of sheets comes true.
 * The pager measures the side strip, header and foot as it opens each page, measures the body
 * once, and cuts the bands that exceed the room left. Its pages hold only measured boxes, which
 * Pintar then places from top to bottom, handing out the height left over.
 */
#include "brax/report/layout.h"

#include <algorithm>
#include <deque>

#include "brax/error.h"
#include "brax/report/painter.h"
#include "platform/text.h"

namespace kzr::relatorio {
namespace {

/// A tall heading must not leave half a back with no room at all.
constexpr float kCorpoMinimoDoVerso = 30;

/// The print parameters, as fields whose names start with '@'. `linhas` keeps their text.
TRegistro LerParametros(std::string_view parametros, std::deque<std::string>& linhas) {
    // A line "a=b=c" becomes the field "@a" with the value "b=c", as only the first '=' divides. A
    // line without one adds no field.
    TRegistro registro;
    for (const auto parametro : Linhas(parametros)) {
        // The fields are views of these strings. A deque leaves its elements in place as it grows,
        // where a vector could move them and leave the views dangling.
        const std::string_view linha = linhas.emplace_back(Concatenar("@", parametro));
        const size_t igual = linha.find('=');
        if (igual != linha.npos) registro.Campos.push_back({linha.substr(0, igual), linha.substr(igual + 1)});
    }
    return registro;
}

/// A sheet whose boxes are measured and not yet painted.
struct TPagina {
    // Measured lying down, along the height of the sheet, so its Altura is the width that it takes
    // from the sheet.
    TCaixa lateral;
    TCaixa cabecalho;
    TCaixa rodape;
    std::string marca;
    /// The height that they leave to the bands of the body.
    float livre = 0;
    std::vector<TCaixa> faixas;
};

/// Breaks one document into pages, supposing that they will be `total`.
class TPaginador {
public:
    // The meter is copied, so what one attempt changes in it doesn't reach the next. The template
    // and the document are held by reference and must outlive the pager.
    TPaginador(const TModelo& modelo, const TEscopo& documento, TMedidor medidor, bool meioVerso, size_t total)
        : modelo_(modelo), documento_(documento), medidor_(std::move(medidor)), meioVerso_(meioVerso), total_(total) {}

    std::vector<TPagina> Paginar() && {
        AbrirPagina();
        // The foot of the first sheet is measured by now, so the body knows what overflowed from it.
        const auto sobra = medidor_.Sobra;
        auto corpo = MedirSecao(modelo_.Corpo, paginas_[0].cabecalho.Largura, sobra);
        for (auto& faixa : corpo.Filhos) {
            // A break asked for on a page that has no bands yet is ignored, as it would leave an
            // empty sheet.
            if (faixa.Elemento->Quebra && !paginas_.back().faixas.empty()) AbrirPagina();
            Colocar(std::move(faixa));
        }
        return std::move(paginas_);
    }

private:
    // The variables refer to strings local to this call, so `usar` must finish with the scope
    // before it returns. The number is that of the last page opened, which is why the body is
    // measured as being on sheet 1. With a total of 3, "Continua" is "1" on sheets 1 and 2 and
    // empty on sheet 3.
    template <class Usar>
    auto ComVariaveis(std::string_view sobra, Usar usar) const {
        const size_t numero = paginas_.size();
        const auto folha = std::to_string(numero);
        const auto folhas = std::to_string(total_);
        const TRegistro variaveis{
            {{"Folha", folha}, {"Folhas", folhas}, {"Continua", numero < total_ ? "1" : ""}, {"Sobra", sobra}}};
        return usar(TEscopo{variaveis, &documento_});
    }

    // A section that doesn't appear is measured as an empty element, so that its box still has one
    // to point to. That element is static because the box outlives this call.
    TCaixa MedirSecao(const TElemento& secao, float largura, std::string_view sobra = {}) {
        static const TElemento ausente;
        return ComVariaveis(sobra, [&](const TEscopo& escopo) {
            return medidor_.Medir(Aparece(secao, escopo) ? secao : ausente, escopo, largura);
        });
    }

    void AbrirPagina() {
        const float margens = 2 * modelo_.Pagina.MargemLateral;
        const float altura = modelo_.Pagina.Altura - margens;
        // The page joins the list before its sections are measured, since its number is the size
        // of the list.
        auto& pagina = paginas_.emplace_back();
        pagina.lateral = MedirSecao(modelo_.Lateral, altura);
        const float largura = modelo_.Pagina.Largura - margens - pagina.lateral.Altura;
        pagina.cabecalho = MedirSecao(modelo_.Cabecalho, largura);
        pagina.rodape = MedirSecao(modelo_.Rodape, largura);
        pagina.marca = ComVariaveis({}, [&](const TEscopo& escopo) {
            return Aparece(modelo_.Marca, escopo) ? TextoImprimivel(modelo_.Marca.Texto.Avaliar(escopo)) : "";
        });
        pagina.livre = altura - pagina.cabecalho.Altura - pagina.rodape.Altura;
        // The body is measured once, for the width of the first sheet.
        if (largura <= 0 || largura < paginas_[0].cabecalho.Largura) {
            modelo_.Lateral.Origem.Falhar("a lateral não deixa espaço para o corpo");
        }
        if (pagina.livre < 0) modelo_.Pagina.Origem.Falhar("o cabeçalho e o rodapé não cabem na página");
        if (meioVerso_ && paginas_.size() % 2 == 0) {
            // Makes the header, body and foot of an even sheet end at its middle. With a height of
            // 297, margins of 10 and 40 for header and foot, the free 237 becomes 237 - 148.5 + 10
            // = 98.5, and 10 + 40 + 98.5 is 148.5. The minimum never raises it above the room
            // there was.
            const float metade = pagina.livre - modelo_.Pagina.Altura / 2 + modelo_.Pagina.MargemLateral;
            pagina.livre = std::max(metade, std::min(pagina.livre, kCorpoMinimoDoVerso));
        }
    }

    void Colocar(TCaixa faixa) {
        // Each turn puts what it can of the band on the current page and opens another. An empty
        // page may force a cut. One empty page that can't take a piece is tolerated, since the
        // next may have more room; the second is an error.
        for (int folhasVazias = 0; faixa.Altura > paginas_.back().livre; AbrirPagina()) {
            const bool vazia = paginas_.back().faixas.empty();
            if (auto topo = Cortar(faixa, paginas_.back().livre, vazia)) {
                Assentar(std::move(*topo));
            } else if (vazia && ++folhasVazias > 1) {
                faixa.Elemento->Origem.Falhar("o elemento não cabe na página");
            }
        }
        Assentar(std::move(faixa));
    }

    void Assentar(TCaixa faixa) {
        // After the last band, `livre` is the unused height of the page, which Pintar relies on.
        paginas_.back().livre -= faixa.Altura;
        paginas_.back().faixas.push_back(std::move(faixa));
    }

    const TModelo& modelo_;
    const TEscopo& documento_;
    TMedidor medidor_;
    bool meioVerso_;
    size_t total_;
    std::vector<TPagina> paginas_;
};

/// The number of sheets shows on them and so may change it: pagination is repeated until it is the one supposed.
std::vector<TPagina> Paginar(const TModelo& modelo, const TEscopo& documento, const TMedidor& medidor, bool meioVerso) {
    // If 1 is supposed and 3 sheets come out, 3 is supposed next and accepted if 3 come out again.
    // Numbers that keep alternating end in the error after five attempts.
    size_t total = 1;
    for (int tentativa = 0; tentativa < 5; ++tentativa) {
        auto paginas = TPaginador(modelo, documento, medidor, meioVerso, total).Paginar();
        if (paginas.size() == total) return paginas;
        total = paginas.size();
    }
    modelo.Pagina.Origem.Falhar("o número de folhas muda a cada vez que é impresso nelas");
}

TFolha Pintar(const TModelo& modelo, const TPagina& pagina, bool encurtar, const TLogotipo* logotipo) {
    const float margem = modelo.Pagina.MargemLateral;
    const float livre = encurtar ? 0 : pagina.livre;
    // Shortening takes the unused height off the sheet: 297 with 100 free becomes 197.
    TFolha folha{modelo.Pagina.Largura, modelo.Pagina.Altura - pagina.livre + livre};
    const TPintor pintor(folha, logotipo);
    pintor.PintarMarca(pagina.marca, modelo.Marca.Fonte);
    // Starts at the lower left corner and turns by 90 degrees, so the strip reads upwards.
    pintor.Girado({margem, folha.Altura - margem}, 90).Pintar(pagina.lateral, {}, pagina.lateral.Altura);

    TPonto canto{margem + pagina.lateral.Altura, margem};
    const auto empilhar = [&](const TCaixa& caixa, float altura) {
        pintor.Pintar(caixa, canto, altura);
        canto.Y += altura;
    };
    empilhar(pagina.cabecalho, pagina.cabecalho.Altura);
    // The unused height goes to the last band that stretches. Without one it stays as a gap above
    // the foot, which keeps the foot at the bottom.
    const auto* esticada = CaixaQueEstica(pagina.faixas);
    for (const auto& faixa : pagina.faixas) empilhar(faixa, faixa.Altura + (&faixa == esticada ? livre : 0));
    if (!esticada) canto.Y += livre;
    empilhar(pagina.rodape, pagina.rodape.Altura);
    return folha;
}

}  // namespace

std::vector<TFolha> Diagramar(const IPrintSettings& ajustes, const TLogotipo* logotipo) {
    const auto modelo = CarregarModelo(ajustes.ArquivoRtm);
    const TDados dados(ajustes.DadosJson);
    if (dados.Documentos().empty()) throw EkzrBraxError("Não há dados para o relatório");
    std::deque<std::string> textos;
    const auto parametros = LerParametros(ajustes.Params, textos);
    // The scope of each document has this one as its outer scope. It refers to `parametros`, whose
    // fields refer to `textos`, so they are declared in this order.
    const TEscopo geral{parametros};
    const TMedidor medidor(logotipo != nullptr, ajustes.ValidarSubreport);

    std::vector<TFolha> folhas;
    for (const auto& documento : dados.Documentos()) {
        // No document starts on the back of another.
        if (ajustes.FrenteVerso != 0 && folhas.size() % 2 == 1) folhas.push_back({folhas[0].Largura, folhas[0].Altura});
        const auto paginas =
            Paginar(*modelo, {documento, &geral}, medidor, modelo->MeioVerso && ajustes.FrenteVerso != 0);
        for (const auto& pagina : paginas) {
            // Only the last page of a document is shortened, and not when it has a side strip,
            // which was measured for the full height.
            const bool encurtar = modelo->Bobina && &pagina == &paginas.back() && pagina.lateral.Altura == 0;
            folhas.push_back(Pintar(*modelo, pagina, encurtar, logotipo));
        }
    }
    return folhas;
}

}  // namespace kzr::relatorio
