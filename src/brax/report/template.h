#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "brax/report/expression.h"

// The language is described in docs/templates.md. Lengths are in millimetres and font sizes in points.
namespace kzr::relatorio {

enum class TTipo { pilha, linha, tabela, grade, texto, barras, logotipo, traco };

/// What an element takes from its parent unless it says otherwise.
struct TEstilo {
    float Fonte = 10;
    float FonteRotulo = 6;
    bool Negrito = false;
    /// The share of the spare width that goes to the left.
    float Alinhar = 0;
};

struct TElemento : TEstilo {
    TTipo Tipo = TTipo::pilha;
    TOrigem Origem;
    TExpressao Rotulo;
    TExpressao Texto;
    /// Of a table: its heading and its row, two lines with one text for each column.
    std::vector<TElemento> Filhos;

    std::vector<TExpressao> Se;
    std::vector<TExpressao> Exceto;
    /// The dataset for whose rows it is repeated. A grid repeats its children instead.
    std::string Para;
    /// How many of the first rows are passed over, and the last that is shown; 0 for all.
    float Apos = 0;
    float Ate = 0;

    float Largura = 0;
    /// Its share of the width left over in a line.
    float Peso = 0;
    /// How far a column widens so as not to break a word.
    float Maximo = 0;
    float Altura = 0;
    float Colunas = 1;
    float MargemLateral = 0;
    float MargemVertical = 0;
    /// The share of the spare height that goes above; when negative, a stack gives that height to a child.
    float Vertical = -1;

    bool Borda = false;
    bool Sombra = false;
    bool Girar = false;
    bool Esticar = false;
    /// Set also on everything that holds such an element.
    bool Dividir = false;
    bool Repetir = false;
    bool Quebra = false;
    bool Transbordar = false;
};

struct TModelo {
    /// Its sizes and margins are the paper's.
    TElemento Pagina;
    /// The last sheet ends where its content does.
    bool Bobina = false;
    /// When printing on both sides, only the upper half of a back is used.
    bool MeioVerso = false;

    TElemento Marca;
    TElemento Lateral;
    TElemento Cabecalho;
    TElemento Corpo;
    TElemento Rodape;
};

/// Parsed once for as long as its files stay the same. An error names the file and the line.
std::shared_ptr<const TModelo> CarregarModelo(std::string_view arquivo);

}  // namespace kzr::relatorio
