/*
 * Turns the lines of a template into the tree of elements that a report is laid out from. The
 * first line must describe the page; each later one at the top level opens a section, whose
 * children are built recursively. An element starts from its parent's style and the defaults of
 * its word, then takes its attributes, and only then builds its children, so that they inherit the
 * result. Tables are rewritten as a heading line and a value line. Finished models are cached and
 * shared as constants.
 */
#include "brax/report/template.h"

#include <algorithm>
#include <charconv>

#include "brax/report/template_source.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kzr::relatorio {
namespace {

struct TComandoDeElemento {
    std::string_view nome;
    TTipo tipo;
    /// Its first text is a label.
    bool rotulado = false;
    bool borda = false;
};
constexpr TComandoDeElemento kElementos[] = {
    {"pilha", TTipo::pilha},       {"espaco", TTipo::pilha},
    {"linha", TTipo::linha},       {"tabela", TTipo::tabela, false, true},
    {"grade", TTipo::grade},       {"texto", TTipo::texto},
    {"campo", TTipo::texto, true}, {"caixa", TTipo::texto, true, true},
    {"barras", TTipo::barras},     {"logotipo", TTipo::logotipo},
    {"traco", TTipo::traco},
};

struct TSecao {
    std::string_view nome;
    TElemento TModelo::*secao;
};
constexpr TSecao kSecoes[] = {{"lateral", &TModelo::Lateral},
                              {"cabecalho", &TModelo::Cabecalho},
                              {"corpo", &TModelo::Corpo},
                              {"rodape", &TModelo::Rodape}};

struct TMedida {
    std::string_view nome;
    float TElemento::*campo;
    float minimo = 0;
    float maximo = 2000;
};
// A name may stand twice: `margem` sets both margins. The last row of a name decides whether the
// value is accepted, so such rows must have the same limits.
constexpr TMedida kMedidas[] = {
    {"largura", &TElemento::Largura},
    {"altura", &TElemento::Altura},
    {"peso", &TElemento::Peso},
    {"maximo", &TElemento::Maximo},
    {"apos", &TElemento::Apos},
    {"ate", &TElemento::Ate},
    {"colunas", &TElemento::Colunas, 1, 50},
    {"margem", &TElemento::MargemLateral, 0, 100},
    {"margem", &TElemento::MargemVertical, 0, 100},
    {"fonte", &TElemento::Fonte, 1, 200},
    {"rotulo", &TElemento::FonteRotulo, 1, 200},
};

struct TChave {
    std::string_view nome;
    bool TElemento::*campo;
};
constexpr TChave kChaves[] = {
    {"negrito", &TElemento::Negrito}, {"borda", &TElemento::Borda},     {"sombra", &TElemento::Sombra},
    {"girar", &TElemento::Girar},     {"esticar", &TElemento::Esticar}, {"dividir", &TElemento::Dividir},
    {"repetir", &TElemento::Repetir}, {"quebra", &TElemento::Quebra},   {"transbordar", &TElemento::Transbordar},
};

struct TPosicao {
    std::string_view nome;
    std::string_view valor;
    float TElemento::*campo;
    float fracao;
};
constexpr TPosicao kPosicoes[] = {
    {"alinhar", "esquerda", &TElemento::Alinhar, 0},   {"alinhar", "centro", &TElemento::Alinhar, 0.5},
    {"alinhar", "direita", &TElemento::Alinhar, 1},    {"vertical", "topo", &TElemento::Vertical, 0},
    {"vertical", "centro", &TElemento::Vertical, 0.5}, {"vertical", "base", &TElemento::Vertical, 1},
};

template <class Linha, size_t n>
const Linha* Procurar(const Linha (&tabela)[n], std::string_view nome) {
    const auto* achada = std::ranges::find(tabela, nome, &Linha::nome);
    return achada == std::end(tabela) ? nullptr : achada;
}

/// False when there is no such attribute or it does not take the value.
bool Aplicar(TElemento& elemento, const std::string& nome, const std::string& valor) {
    if (nome == "se" || nome == "exceto") {
        (nome == "se" ? elemento.Se : elemento.Exceto).emplace_back(valor, elemento.Origem);
        return !valor.empty();
    }
    if (nome == "para") {
        elemento.Para = valor;
        return !valor.empty();
    }
    if (const auto* chave = Procurar(kChaves, nome)) {
        // A bare name switches it on and `nao` off, which lets an element undo a style such as
        // bold taken from its parent.
        elemento.*chave->campo = valor != "nao";
        return EhUmDe(valor, {"", "nao"});
    }
    for (const auto& posicao : kPosicoes) {
        if (posicao.nome != nome || posicao.valor != valor) continue;
        elemento.*posicao.campo = posicao.fracao;
        return true;
    }

    const auto texto = Substituir(valor, ",", ".");
    // The -1 refuses an empty value, which counts as fully read without setting a number, since no
    // minimum is below 0. With a decimal comma, 12,5 is read as 12.5, while 10mm stops at the m
    // and is refused.
    float numero = -1;
    if (std::from_chars(texto.data(), texto.data() + texto.size(), numero).ptr != texto.data() + texto.size())
        return false;
    bool aceito = false;
    for (const auto& medida : kMedidas) {
        if (medida.nome != nome) continue;
        elemento.*medida.campo = numero;
        aceito = numero >= medida.minimo && numero <= medida.maximo;
    }
    return aceito;
}

void AplicarAtributos(TElemento& elemento, const TComando& comando) {
    for (const auto& [nome, valor] : comando.Atributos) {
        if (!Aplicar(elemento, nome, valor)) {
            comando.Origem.Falhar("atributo inválido");
        }
    }
    if (elemento.Largura == 0 && elemento.Peso == 0) elemento.Peso = 1;
    if (elemento.Transbordar && elemento.Altura == 0) comando.Origem.Falhar("transbordar pede uma altura");
    if (elemento.Girar && elemento.Largura == 0) comando.Origem.Falhar("girar pede uma largura");
}

// The style given may be a whole element, but just its `TEstilo` part is copied, so borders, sizes
// and conditions are not inherited. The text margins are set here, before the attributes, which
// can then change them.
TElemento Novo(TTipo tipo, const TComando& comando, const TEstilo& estilo) {
    TElemento elemento{estilo, tipo, comando.Origem};
    if (tipo == TTipo::texto) {
        elemento.MargemLateral = 0.7F;
        elemento.MargemVertical = 0.3F;
    }
    return elemento;
}

/// An element with its label and its value, which has one line for each further text.
TElemento ComTextos(TTipo tipo, const TComando& comando, const TEstilo& estilo, bool rotulado) {
    auto elemento = Novo(tipo, comando, estilo);
    if (comando.Textos.empty()) comando.Origem.Falhar(Format("%s pede um texto entre aspas", comando.Nome));
    if (!comando.Filhos.empty()) comando.Filhos[0].Origem.Falhar(Format("%s não aceita conteúdo", comando.Nome));
    if (rotulado) elemento.Rotulo = TExpressao(comando.Textos[0], comando.Origem);
    // The separator is a backslash and an n, not a line break, as the texts still have their
    // escapes in them. A `campo` with the texts Nome, a and b gets the label Nome and the value
    // a\nb.
    elemento.Texto =
        TExpressao(JuntarStrings("\\n", std::span(comando.Textos).subspan(rotulado ? 1 : 0)), comando.Origem);
    return elemento;
}

// Turns the columns into two lines, a heading and a row of values, each with one text per column.
// `Para` moves from the table to the row of values, so the dataset repeats that row and not the
// whole table.
void MontarColunas(TElemento& tabela, const TComando& comando) {
    auto titulos = Novo(TTipo::linha, comando, tabela);
    auto valores = titulos;
    titulos.Repetir = titulos.Sombra = true;
    valores.Para = std::exchange(tabela.Para, {});
    valores.Apos = tabela.Apos;
    valores.Ate = tabela.Ate;
    for (const auto& coluna : comando.Filhos) {
        if (coluna.Nome != "coluna") coluna.Origem.Falhar("uma tabela só tem colunas");
        auto valor = ComTextos(TTipo::texto, coluna, tabela, true);
        AplicarAtributos(valor, coluna);

        // Copied after the attributes are applied, so heading and cell share width, margins and
        // conditions and stay in line. The label then leaves the cell and becomes the heading's
        // text, in the label's font size.
        auto titulo = valor;
        titulo.Texto = std::exchange(valor.Rotulo, {});
        titulo.Rotulo = {};
        titulo.Fonte = titulo.FonteRotulo;
        titulo.Alinhar = titulo.Vertical = 0.5;
        titulos.Filhos.push_back(std::move(titulo));
        valores.Filhos.push_back(std::move(valor));
    }
    tabela.Filhos = {std::move(titulos), std::move(valores)};
}

TElemento MontarElemento(const TComando& comando, const TEstilo& estilo);

void MontarFilhos(TElemento& elemento, const TComando& comando) {
    for (const auto& filho : comando.Filhos) {
        // Each child has already gathered `Dividir` from its own children, so one element that may
        // be split marks the whole chain above it, even where a parent says `dividir=nao`.
        elemento.Filhos.push_back(MontarElemento(filho, elemento));
        elemento.Dividir = elemento.Dividir || elemento.Filhos.back().Dividir;
    }
}

TElemento MontarElemento(const TComando& comando, const TEstilo& estilo) {
    const auto* regra = Procurar(kElementos, comando.Nome);
    if (!regra) comando.Origem.Falhar("elemento desconhecido");
    const bool temTexto = regra->tipo == TTipo::texto || regra->tipo == TTipo::barras;
    const bool ehLista = regra->tipo == TTipo::tabela || regra->tipo == TTipo::grade;
    if (!temTexto && !comando.Textos.empty()) comando.Origem.Falhar(Format("%s não aceita texto", comando.Nome));

    auto elemento =
        temTexto ? ComTextos(regra->tipo, comando, estilo, regra->rotulado) : Novo(regra->tipo, comando, estilo);
    // The defaults of the word come before the attributes, so `borda=nao` takes the border off a
    // `caixa`.
    elemento.Borda = regra->borda;
    elemento.Dividir = ehLista;
    AplicarAtributos(elemento, comando);
    if (ehLista && elemento.Para.empty()) comando.Origem.Falhar(Format("%s pede o atributo para", comando.Nome));
    if (elemento.Girar && !temTexto) comando.Origem.Falhar("só se pode girar um texto ou um código de barras");
    if (regra->tipo == TTipo::tabela) {
        MontarColunas(elemento, comando);
    } else {
        MontarFilhos(elemento, comando);
    }
    return elemento;
}

void MontarPagina(TModelo& modelo, TComando comando) {
    const auto tirar = [&](std::string_view nome) {
        return std::erase_if(comando.Atributos, [&](auto& atributo) { return atributo.first == nome; }) > 0;
    };
    // These two belong to the model and not to its page, so they must be taken out before
    // `AplicarAtributos`, which refuses names it does not know. `comando` is a copy, so the
    // caller's line keeps them.
    modelo.Bobina = tirar("bobina");
    modelo.MeioVerso = tirar("meioverso");
    auto& pagina = modelo.Pagina = Novo(TTipo::pilha, comando, {});
    AplicarAtributos(pagina, comando);
    // `margem` sets both margins alike, so testing one is enough: a margin of 5 asks for at least
    // 20 mm each way. A width or height left out is 0 and fails here.
    if (std::min(pagina.Largura, pagina.Altura) < 2 * pagina.MargemLateral + 10) {
        comando.Origem.Falhar("a página pede largura e altura maiores que as margens");
    }
}

TModelo MontarModelo(const std::string& arquivo, TDependencias& dependencias) {
    const auto comandos = LerComandos(arquivo, dependencias);
    const TOrigem inicio = comandos.empty() ? TOrigem{std::make_shared<std::string>(arquivo), 1} : comandos[0].Origem;
    if (comandos.empty() || comandos[0].Nome != "pagina") inicio.Falhar("um modelo começa pela linha pagina");

    TModelo modelo;
    MontarPagina(modelo, comandos[0]);
    for (const auto& comando : std::span(comandos).subspan(1)) {
        const auto* regra = Procurar(kSecoes, comando.Nome);
        if (!regra && comando.Nome != "marca") comando.Origem.Falhar("seção desconhecida");
        auto& secao = regra ? modelo.*regra->secao : modelo.Marca;
        // A section already built has the origin that its line gave it; one not yet seen has no
        // file there.
        if (secao.Origem.Arquivo) comando.Origem.Falhar(Format("seção repetida: %s", comando.Nome));
        secao =
            regra ? Novo(TTipo::pilha, comando, modelo.Pagina) : ComTextos(TTipo::texto, comando, modelo.Pagina, false);
        AplicarAtributos(secao, comando);
        MontarFilhos(secao, comando);
    }
    // Also catches a template with no `corpo` line at all.
    if (modelo.Corpo.Filhos.empty()) inicio.Falhar("o modelo não tem corpo");
    return modelo;
}

}  // namespace

std::shared_ptr<const TModelo> CarregarModelo(std::string_view arquivo) {
    static TCacheDeArquivos<TModelo> modelos(16);
    // The path is settled before the cache is asked, so spellings that resolve to the same path
    // share one model.
    const auto caminho = LocalizarSemCaixa(arquivo);
    return modelos.Obter(caminho, [&](TDependencias& dependencias) { return MontarModelo(caminho, dependencias); });
}

}  // namespace kzr::relatorio
