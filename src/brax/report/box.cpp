/*
 * Fills template elements with data and gives the resulting boxes their sizes. Widths go down and
 * heights come back up: Medir takes a width, fills the box's children or lines, and then derives
 * the height from them. Stacks, rows and grids get their children from Ocorrencias, which pairs an
 * element with the scope it is evaluated in, while tables read their records directly. The count
 * of boxes and the overflow text build up over all calls on one TMedidor. Boxes point at their
 * template elements, which must outlive them.
 */
#include "brax/report/box.h"

#include <algorithm>

#include "brax/report/barcode.h"
#include "platform/encoding.h"
#include "platform/format.h"
#include "platform/text.h"

namespace kzr::relatorio {
namespace {

/// Lists inside lists multiply. This is some twenty times what a table of a thousand rows takes.
constexpr size_t kMaximoDeCaixas = 500'000;

/// What an element asks of the width of its line.
struct TPedido {
    float largura;
    float peso;
    /// What it would like beyond `largura`, which it gets before the weights share the rest.
    float folga = 0;
};

/// Widths that do not fit shrink in proportion.
std::vector<float> Repartir(const std::vector<TPedido>& pedidos, float largura) {
    TPedido total{0, 0};
    for (const auto& pedido : pedidos) {
        total = {total.largura + pedido.largura, total.peso + pedido.peso, total.folga + pedido.folga};
    }
    // With a sum of zero there is no share, so without weights the remaining width stays unused.
    const auto parte = [](float disponivel, float pedido, float soma) {
        return soma > 0 ? disponivel * (pedido / soma) : 0;
    };
    // Fixed widths come first, then the extra wishes, then the weights. In a width of 100, a
    // request of 30 with weight 1 and extra 10 and one of 50 with weight 3 take 80 and 10; the
    // last 10 splits into 2.5 and 7.5, giving 42.5 and 57.5.
    const float fixa = std::min(largura, total.largura);
    const float folga = std::min(largura - fixa, total.folga);
    std::vector<float> larguras;
    for (const auto& pedido : pedidos) {
        larguras.push_back(parte(fixa, pedido.largura, total.largura) + parte(folga, pedido.folga, total.folga) +
                           parte(largura - fixa - folga, pedido.peso, total.peso));
    }
    return larguras;
}

/// A turned text is as long as it must be for its lines to fit the width of its box.
float ComprimentoGirado(const TCaixa& caixa, std::string_view texto) {
    const auto fonte = caixa.Fonte();
    const float linhas = (caixa.Largura - 2 * caixa.Elemento->MargemVertical) / fonte.AlturaDaLinha();
    const float maximo = fonte.Largura(texto);
    float comprimento = fonte.MaiorPalavra(texto);
    // Starting at the longest word keeps words whole. The length grows until the lines fit across
    // the box, or until it reaches the width of the whole text, which ends the search when line
    // breaks alone make too many lines.
    while (comprimento<maximo&& static_cast<float>(fonte.Quebrar(texto, comprimento).size())> linhas) {
        comprimento = comprimento * 1.05F + 0.1F;
    }
    return comprimento;
}

/// The least width at which no word of a text is broken.
float LarguraSemQuebra(const TElemento& elemento, const TEscopo& escopo) {
    const auto texto = TextoImprimivel(elemento.Texto.Avaliar(escopo));
    return TFonte{elemento.Fonte, elemento.Negrito}.MaiorPalavra(texto) + 2 * elemento.MargemLateral;
}

void MedirBarras(TCaixa& caixa, const TEscopo& escopo) {
    const auto texto = caixa.Elemento->Texto.Avaliar(escopo);
    if (texto.empty()) return;
    const auto simbolos = texto.size() <= 255 ? SimbolosCode128(texto) : std::nullopt;
    if (!simbolos) caixa.Elemento->Origem.Falhar(Format("o código de barras não pode conter \"%s\"", texto));
    caixa.Linhas = {LargurasCode128(*simbolos)};
}

}  // namespace

float TCaixa::AlturaFixa() const {
    return 2 * Elemento->MargemVertical + static_cast<float>(Rotulo.size()) * FonteDoRotulo().AlturaDaLinha();
}

// Children of a row stand side by side, so the tallest counts; elsewhere they add up. A barcode's
// line holds bar widths, so it adds no height here.
float TCaixa::AlturaNatural() const {
    float conteudo = Elemento->Tipo == TTipo::texto ? static_cast<float>(Linhas.size()) * Fonte().AlturaDaLinha() : 0;
    for (const auto& filho : Filhos) {
        conteudo = Elemento->Tipo == TTipo::linha ? std::max(conteudo, filho.Altura) : conteudo + filho.Altura;
    }
    return AlturaFixa() + conteudo;
}

// An element with no conditions appears. A condition holds when its text is not blank, so "0"
// holds too.
bool Aparece(const TElemento& elemento, const TEscopo& escopo) {
    const auto vale = [&](const TExpressao& condicao) { return !EmBranco(condicao.Avaliar(escopo)); };
    return std::ranges::all_of(elemento.Se, vale) && std::ranges::none_of(elemento.Exceto, vale);
}

TCaixa TMedidor::Medir(const TElemento& elemento, const TEscopo& escopo, float largura) {
    Gastar(elemento, 1);
    TCaixa caixa{&elemento, largura};
    const float interna = std::max(largura - 2 * elemento.MargemLateral, 0.0F);
    switch (elemento.Tipo) {
        case TTipo::pilha:
            for (const auto& [filho, escopoDoFilho] : Ocorrencias(elemento, escopo)) {
                const float pedida = filho->Largura > 0 ? std::min(filho->Largura, interna) : interna;
                caixa.Filhos.push_back(Medir(*filho, escopoDoFilho, pedida));
            }
            break;
        case TTipo::linha:
            MedirLinha(caixa, escopo, interna);
            break;
        case TTipo::tabela:
            MedirTabela(caixa, escopo, interna);
            break;
        case TTipo::grade:
            MedirGrade(caixa, escopo, interna);
            break;
        case TTipo::texto:
            MedirTexto(caixa, escopo);
            break;
        case TTipo::barras:
            MedirBarras(caixa, escopo);
            break;
        case TTipo::logotipo:
        case TTipo::traco:
            break;
    }
    // For a turned text, MedirTexto has already set the height from the length of its lines, so
    // their stacked height must not count. The template's own height is a minimum in either case.
    caixa.Altura = std::max({caixa.Altura, elemento.Altura, elemento.Girar ? 0 : caixa.AlturaNatural()});
    return caixa;
}

std::span<const TRegistro> TMedidor::Registros(const TElemento& elemento, const TEscopo& escopo) const {
    const auto* conjunto = escopo.Conjunto(elemento.Para);
    // Callers tell this failure from the others by its two English words.
    if (!conjunto && exigirConjuntos_) {
        elemento.Origem.Falhar("o subreport pede um datapipeline que os dados não têm");
    }
    if (!conjunto) return {};
    std::span<const TRegistro> registros = conjunto->Registros;
    // The limit is applied before the skip, so both count from the first row: of 10 rows, Ate 7
    // and Apos 5 leave the sixth and seventh. A span may not be cut past its end, hence the
    // minimums.
    if (elemento.Ate > 0) registros = registros.first(std::min(static_cast<size_t>(elemento.Ate), registros.size()));
    return registros.subspan(std::min(static_cast<size_t>(elemento.Apos), registros.size()));
}

// The scopes of repeated children point to `escopo`, which must stay alive while the result is in
// use.
std::vector<TMedidor::TOcorrencia> TMedidor::Ocorrencias(const TElemento& pai, const TEscopo& escopo) {
    std::vector<TOcorrencia> ocorrencias;
    for (const auto& filho : pai.Filhos) {
        const auto considerar = [&](const TEscopo& escopoDoFilho) {
            // Counted before the conditions are tried, so hidden rows use up the limit too.
            Gastar(filho, 1);
            if (Aparece(filho, escopoDoFilho)) ocorrencias.push_back({&filho, escopoDoFilho});
        };
        if (filho.Tipo == TTipo::logotipo && !haLogotipo_) continue;
        // A grid occurs once here, because MedirGrade goes through its records itself.
        if (filho.Para.empty() || filho.Tipo == TTipo::grade) {
            considerar(escopo);
        } else {
            for (const auto& registro : Registros(filho, escopo)) considerar({registro, &escopo});
        }
    }
    return ocorrencias;
}

void TMedidor::MedirTexto(TCaixa& caixa, const TEscopo& escopo) {
    const auto& elemento = *caixa.Elemento;
    const auto texto = TextoImprimivel(elemento.Texto.Avaliar(escopo));
    float largura = caixa.Largura - 2 * elemento.MargemLateral;
    if (elemento.Girar) {
        largura = ComprimentoGirado(caixa, texto);
        caixa.Altura = largura + 2 * elemento.MargemLateral;
    }
    caixa.Rotulo = caixa.FonteDoRotulo().Quebrar(TextoImprimivel(elemento.Rotulo.Avaliar(escopo)), largura);
    caixa.Linhas = caixa.Fonte().Quebrar(texto, largura);
    Gastar(elemento, caixa.Rotulo.size() + caixa.Linhas.size());
    // A form's box keeps its height when it has nothing to say.
    if (caixa.Linhas.empty() && !caixa.Rotulo.empty()) caixa.Linhas.emplace_back();

    if (!elemento.Transbordar) return;
    // The label must be broken before this, since AlturaFixa counts its lines. With a height of
    // 20, 5 of it fixed, and lines of 4, 3.75 becomes 3 lines and the others go to Sobra. Negative
    // room becomes zero before the conversion to an unsigned size.
    const auto cabem =
        static_cast<size_t>(std::max((elemento.Altura - caixa.AlturaFixa()) / caixa.Fonte().AlturaDaLinha(), 0.0F));
    for (size_t i = cabem; i < caixa.Linhas.size(); ++i) Sobra += DeWindows1252(caixa.Linhas[i]) + '\n';
    caixa.Linhas.resize(std::min(cabem, caixa.Linhas.size()));
}

void TMedidor::MedirLinha(TCaixa& caixa, const TEscopo& escopo, float largura) {
    const auto ocorrencias = Ocorrencias(*caixa.Elemento, escopo);
    std::vector<TPedido> pedidos;
    for (const auto& ocorrencia : ocorrencias)
        pedidos.push_back({ocorrencia.elemento->Largura, ocorrencia.elemento->Peso});
    const auto larguras = Repartir(pedidos, largura);
    for (size_t i = 0; i < ocorrencias.size(); ++i) {
        caixa.Filhos.push_back(Medir(*ocorrencias[i].elemento, ocorrencias[i].escopo, larguras[i]));
    }
}

void TMedidor::MedirTabela(TCaixa& caixa, const TEscopo& escopo, float largura) {
    const auto& titulos = caixa.Elemento->Filhos[0];
    const auto& valores = caixa.Elemento->Filhos[1];
    const auto registros = Registros(valores, escopo);

    std::vector<size_t> colunas;
    std::vector<TPedido> pedidos;
    for (size_t i = 0; i < valores.Filhos.size(); ++i) {
        const auto& coluna = valores.Filhos[i];
        // Tried in the table's scope, not a record's, so a column is there for all rows or for
        // none.
        if (!Aparece(coluna, escopo)) continue;
        float desejada = std::max(coluna.Largura, std::min(LarguraSemQuebra(titulos.Filhos[i], escopo), coluna.Maximo));
        // With Largura 10, Maximo 30, a heading of 14 and cells of 22 and 45, the wish goes 14,
        // 22, 30, so the column asks for 20 extra. Stopping at Maximo also keeps the bounds given
        // to clamp in order.
        for (size_t j = 0; j < registros.size() && desejada < coluna.Maximo; ++j) {
            desejada = std::clamp(LarguraSemQuebra(coluna, {registros[j], &escopo}), desejada, coluna.Maximo);
        }
        colunas.push_back(i);
        pedidos.push_back({coluna.Largura, coluna.Peso, desejada - coluna.Largura});
    }
    const auto larguras = Repartir(pedidos, largura);

    const auto acrescentar = [&](const TElemento& linha, const TEscopo& escopoDaLinha) {
        Gastar(linha, 1);
        auto& nova = caixa.Filhos.emplace_back(TCaixa{&linha, largura});
        nova.Filhos.reserve(colunas.size());
        for (size_t i = 0; i < colunas.size(); ++i) {
            nova.Filhos.push_back(Medir(linha.Filhos[colunas[i]], escopoDaLinha, larguras[i]));
        }
        nova.Altura = nova.AlturaNatural();
    };
    acrescentar(titulos, escopo);
    for (const auto& registro : registros) acrescentar(valores, {registro, &escopo});
}

void TMedidor::MedirGrade(TCaixa& caixa, const TEscopo& escopo, float largura) {
    static const TElemento fileira{{}, TTipo::linha};
    const auto colunas = static_cast<size_t>(caixa.Elemento->Colunas);
    for (const auto& registro : Registros(*caixa.Elemento, escopo)) {
        const TEscopo doRegistro{registro, &escopo};
        for (const auto& [filho, escopoDoFilho] : Ocorrencias(*caixa.Elemento, doRegistro)) {
            // Cells run on from one record to the next: 7 cells in 3 columns make rows of 3, 3 and
            // 1, all with cells of the same width.
            if (caixa.Filhos.empty() || caixa.Filhos.back().Filhos.size() == colunas) {
                caixa.Filhos.push_back({&fileira, largura});
            }
            auto& atual = caixa.Filhos.back();
            atual.Filhos.push_back(Medir(*filho, escopoDoFilho, largura / static_cast<float>(colunas)));
            atual.Altura = atual.AlturaNatural();
        }
    }
}

// Falhar reads the file name through Arquivo, so an element without one adds to the count but
// raises no error.
void TMedidor::Gastar(const TElemento& elemento, size_t caixas) {
    caixas_ += caixas;
    if (caixas_ > kMaximoDeCaixas && elemento.Origem.Arquivo) elemento.Origem.Falhar("o relatório ficou grande demais");
}

}  // namespace kzr::relatorio
