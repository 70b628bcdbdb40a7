/*
 * Turns measured boxes into the lists of shapes and texts of a sheet. Pintar deals with shadow,
 * border, margins and turning, then hands the inner area to the method for the type of element;
 * rows, stacks and tables call it again for their children. A painter carries an origin and an
 * angle, and NaFolha converts local points to the sheet before they are stored. Turning makes a
 * changed copy, so the painter of the parent keeps its own axes, while both add to the same sheet.
 */
#include "brax/report/painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/text.h"

namespace kzr::relatorio {
namespace {

constexpr float kRadianosPorGrau = std::numbers::pi_v<float> / 180;
/// In modules, on each side of a barcode.
constexpr float kZonaDeSilencio = 10;

}  // namespace

// Searches from the end, so the last of several wins and a single box takes the spare height. The
// pointer is into `caixas`, and is null if none stretches.
const TCaixa* CaixaQueEstica(const std::vector<TCaixa>& caixas) {
    const auto achada =
        std::find_if(caixas.rbegin(), caixas.rend(), [](auto& caixa) { return caixa.Elemento->Esticar; });
    return achada == caixas.rend() ? nullptr : &*achada;
}

TPintor TPintor::Girado(TPonto origem, float graus) const {
    auto girado = *this;
    // The new origin is converted with the old angle, as it is given in the axes of this painter;
    // only then is the angle added.
    girado.origem_ = NaFolha(origem);
    girado.angulo_ += graus;
    girado.cosseno_ = std::cos(girado.angulo_ * kRadianosPorGrau);
    girado.seno_ = std::sin(girado.angulo_ * kRadianosPorGrau);
    return girado;
}

// Angles turn counter-clockwise although y grows downwards. At 90 degrees with the origin at (10,
// 50), the point (5, 0) lands at (10, 45), further up, and (0, 5) at (15, 50), further right.
TPonto TPintor::NaFolha(TPonto ponto) const {
    return {origem_.X + cosseno_ * ponto.X + seno_ * ponto.Y, origem_.Y - seno_ * ponto.X + cosseno_ * ponto.Y};
}

// Two opposite corners describe the result only for turns by right angles. A turn may swap their
// order, so the smaller coordinates become the corner and the differences lose their sign.
TRetangulo TPintor::NaFolha(const TRetangulo& area) const {
    const auto a = NaFolha(TPonto{area.X, area.Y});
    const auto b = NaFolha(TPonto{area.X + area.Largura, area.Y + area.Altura});
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::abs(b.X - a.X), std::abs(b.Y - a.Y)};
}

// `altura` may exceed the height of the box itself, as when it stretches or stands in a taller
// row; the shadow and border cover it in full.
void TPintor::Pintar(const TCaixa& caixa, TPonto canto, float altura) const {
    const auto& elemento = *caixa.Elemento;
    TRetangulo area{canto.X, canto.Y, caixa.Largura, altura};
    if (elemento.Sombra) folha_.Sombras.push_back(NaFolha(area));
    if (elemento.Borda) folha_.Bordas.push_back(NaFolha(area));

    // Turned content has its width along the height of the box. Its origin is the lower left
    // corner of the box, so the area starts at zero.
    if (elemento.Girar) area = {0, 0, altura, caixa.Largura};
    area = {area.X + elemento.MargemLateral, area.Y + elemento.MargemVertical,
            std::max(area.Largura - 2 * elemento.MargemLateral, 0.0F),
            std::max(area.Altura - 2 * elemento.MargemVertical, 0.0F)};
    const auto pintor = elemento.Girar ? Girado({canto.X, canto.Y + altura}, 90) : *this;
    switch (elemento.Tipo) {
        case TTipo::texto:
            return pintor.PintarTexto(caixa, area);
        case TTipo::barras:
            return pintor.PintarBarras(caixa, area);
        case TTipo::logotipo:
            return PintarLogotipo(area);
        case TTipo::linha:
            return PintarLinha(caixa, area);
        case TTipo::pilha:
        case TTipo::grade:
            return PintarPilha(caixa, area);
        case TTipo::tabela:
            return PintarTabela(caixa, area);
        case TTipo::traco:
            const float meio = area.Y + area.Altura / 2;
            folha_.Picotes.push_back({NaFolha(TPonto{area.X, meio}), NaFolha(TPonto{area.X + area.Largura, meio})});
    }
}

void TPintor::PintarTexto(const TCaixa& caixa, const TRetangulo& area) const {
    float y = area.Y;
    const auto escrever = [&](const std::vector<std::string>& linhas, TFonte fonte, float alinhar) {
        for (const auto& linha : linhas) {
            // `alinhar` is the share of the spare width put on the left: a line of 30 in an area
            // of 50 starts at 0, 10 or 20 for 0, 0.5 or 1.
            const TPonto inicio{area.X + alinhar * (area.Largura - fonte.Largura(linha)), y + fonte.Ascendente()};
            // An empty line adds no text but still takes its height.
            if (!linha.empty()) folha_.Textos.push_back({linha, NaFolha(inicio), angulo_, fonte.Pontos, fonte.Negrito});
            y += fonte.AlturaDaLinha();
        }
    };
    escrever(caixa.Rotulo, caixa.FonteDoRotulo(), 0);
    // The margins, already taken off the area, are added back to compare it with the natural
    // height. If 8 are spare, a Vertical of 0.5 moves the text down by 4, below the label, which
    // stays at the top.
    const float folga = area.Altura + 2 * caixa.Elemento->MargemVertical - caixa.AlturaNatural();
    y += std::max(caixa.Elemento->Vertical, 0.0F) * folga;
    escrever(caixa.Linhas, caixa.Fonte(), caixa.Elemento->Alinhar);
}

void TPintor::PintarBarras(const TCaixa& caixa, const TRetangulo& area) const {
    // The first line holds digits, the widths in modules of bars and gaps in turn, starting with a
    // bar. "212" makes 5 modules and 25 with the quiet zones, so in an area of 50 a module is 2:
    // the bars start at 20 and 26 and are 4 wide.
    if (caixa.Linhas.empty()) return;
    const auto& larguras = caixa.Linhas[0];
    float modulos = 2 * kZonaDeSilencio;
    for (const char largura : larguras) modulos += static_cast<float>(largura - '0');
    const float modulo = area.Largura / modulos;

    float posicao = kZonaDeSilencio;
    for (size_t i = 0; i < larguras.size(); ++i) {
        const auto largura = static_cast<float>(larguras[i] - '0');
        if (i % 2 == 0)
            folha_.Barras.push_back(NaFolha({area.X + posicao * modulo, area.Y, largura * modulo, area.Altura}));
        posicao += largura;
    }
}

void TPintor::PintarLogotipo(const TRetangulo& area) const {
    if (!logotipo_) return;
    const auto lugar = NaFolha(area);
    const float proporcao = static_cast<float>(logotipo_->Largura) / static_cast<float>(logotipo_->Altura);
    // Fits the picture into its place without distortion: 200 by 100 pixels in a place of 30 by 30
    // become 30 by 15, with 7.5 free above and below.
    const float largura = std::min(lugar.Largura, lugar.Altura * proporcao);
    const float altura = largura / proporcao;
    folha_.Logotipos.push_back(
        {lugar.X + (lugar.Largura - largura) / 2, lugar.Y + (lugar.Altura - altura) / 2, largura, altura});
}

void TPintor::PintarLinha(const TCaixa& caixa, const TRetangulo& area) const {
    float x = area.X;
    for (const auto& filho : caixa.Filhos) {
        // Each child gets the full height of the row, not its own, so that neighbouring borders
        // end level.
        Pintar(filho, {x, area.Y}, area.Altura);
        x += filho.Largura;
    }
}

void TPintor::PintarPilha(const TCaixa& caixa, const TRetangulo& area) const {
    const auto& elemento = *caixa.Elemento;
    // The height given beyond what the children need.
    const float folga = area.Altura + caixa.AlturaFixa() - caixa.AlturaNatural();
    const auto* esticada = CaixaQueEstica(caixa.Filhos);
    // With a negative Vertical the last child stretches when no other does.
    if (!esticada && elemento.Vertical < 0 && !caixa.Filhos.empty()) esticada = &caixa.Filhos.back();

    // A stretched child uses up the spare height, so the stack starts at the top; otherwise
    // Vertical is the share of it left above.
    float y = area.Y + (esticada ? 0 : elemento.Vertical * folga);
    for (const auto& filho : caixa.Filhos) {
        const float altura = filho.Altura + (&filho == esticada ? folga : 0);
        Pintar(filho, {area.X + elemento.Alinhar * (area.Largura - filho.Largura), y}, altura);
        y += altura;
    }
}

/// The rules between the columns run down to the foot of the table, however few its rows.
void TPintor::PintarTabela(const TCaixa& caixa, const TRetangulo& area) const {
    if (caixa.Filhos.empty()) return;
    const auto& titulos = caixa.Filhos.front();
    const float base = area.Y + area.Altura;
    float y = area.Y;
    for (const auto& linha : caixa.Filhos) {
        Pintar(linha, {area.X, y}, linha.Altura);
        y += linha.Altura;
        // A row that ends at the foot of the table gets no rule, since one there would fall on its
        // bottom edge.
        if (y > base - kEspessuraDoTraco) continue;
        (&linha == &titulos ? folha_.Tracos : folha_.Separadores)
            .push_back({NaFolha(TPonto{area.X, y}), NaFolha(TPonto{area.X + area.Largura, y})});
    }
    float x = area.X;
    // The widths of the title row place the rules for the whole table. None is drawn before the
    // first column.
    for (const auto& coluna : titulos.Filhos) {
        if (x > area.X && caixa.Elemento->Borda) {
            folha_.Tracos.push_back({NaFolha(TPonto{x, area.Y}), NaFolha(TPonto{x, base})});
        }
        x += coluna.Largura;
    }
}

void TPintor::PintarMarca(std::string_view texto, float fonteMaxima) const {
    // A sheet of 210 by 297 has a diagonal of about 364, which gives lines of about 211 along the
    // rising diagonal.
    const float comprimento = 0.58F * std::hypot(folha_.Largura, folha_.Altura);
    const auto pintor =
        Girado({folha_.Largura / 2, folha_.Altura / 2}, std::atan2(folha_.Altura, folha_.Largura) / kRadianosPorGrau);
    std::vector<std::pair<std::string_view, TFonte>> linhas;
    float y = 0;
    for (const auto linha : Linhas(texto)) {
        if (EmBranco(linha)) continue;
        // Width grows in proportion to size, so the length divided by the width at one point is
        // the size that fills it. The limits need `fonteMaxima` to be at least 1.
        const float fonte = std::clamp(comprimento / TFonte{1, true}.Largura(linha), 1.0F, fonteMaxima);
        // Each line moves the start up by half its height, which centres the block: heights of 20
        // and 10 start it at -15.
        y -= linhas.emplace_back(linha, TFonte{fonte, true}).second.AlturaDaLinha() / 2;
    }
    for (const auto& [linha, fonte] : linhas) {
        const auto inicio = pintor.NaFolha(TPonto{-fonte.Largura(linha) / 2, y + fonte.Ascendente()});
        folha_.Marcas.push_back({std::string(linha), inicio, pintor.angulo_, fonte.Pontos, fonte.Negrito});
        y += fonte.AlturaDaLinha();
    }
}

}  // namespace kzr::relatorio
