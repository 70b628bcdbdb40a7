/*
 * Reads a template and the files it includes, and returns one tree of lines with the definitions
 * replaced by their bodies. Each file is first parsed into a tree by its indentation; its
 * definitions go into a shared map and its other lines into one list. Expansion starts once the
 * last file has been read, so a definition may be used above the place where it stands. Limits on
 * depth, on inclusions and on bytes copied keep the work finite.
 */
#include "brax/report/template_source.h"

#include <algorithm>
#include <map>

#include "platform/format.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "platform/text.h"

namespace kzr::relatorio {
namespace {

// A definition that uses itself, or a few that multiply each other, must end in an error.
constexpr size_t kProfundidadeMaxima = 40;
constexpr size_t kMaximoDeArquivos = 32;
constexpr size_t kMaximoDeBytes = 8 << 20;

/// Takes a word, or a text in double quotes, off the start of the line.
std::string TirarTermo(std::string_view& linha, std::string_view finais, const TOrigem& origem) {
    const bool aspas = linha.starts_with('"');
    // After a backslash the next character is passed over, so an escaped quote does not end the
    // text; the escape itself stays in the term. A backslash at the very end takes `fim` past the
    // end, which the test below counts as a missing quote.
    size_t fim = aspas ? 1 : std::min(linha.find_first_of(finais), linha.size());
    while (aspas && fim < linha.size() && linha[fim] != '"') fim += linha[fim] == '\\' ? 2 : 1;
    if (aspas && fim >= linha.size()) origem.Falhar("falta fechar as aspas");
    std::string termo(aspas ? linha.substr(1, fim - 1) : linha.substr(0, fim));
    linha.remove_prefix(aspas ? fim + 1 : fim);
    return termo;
}

// A name takes a value where the = touches it, and an unquoted value ends at a blank, so it may
// hold further = signs. A # opens a comment at the start of a term but not within one: a#b is a
// word.
void LerTermos(std::string_view linha, TComando& comando, const TOrigem& origem) {
    while (linha = Trim(linha), !linha.empty() && !linha.starts_with('#')) {
        const bool ehTexto = linha.starts_with('"');
        auto termo = TirarTermo(linha, " \t=", origem);
        if (ehTexto) {
            comando.Textos.push_back(std::move(termo));
        } else if (linha.starts_with('=')) {
            linha.remove_prefix(1);
            comando.Atributos.emplace_back(std::move(termo), TirarTermo(linha, " \t", origem));
        } else {
            comando.Atributos.emplace_back(std::move(termo), "");
        }
    }
}

/// The lines of one file, as their indentation nests them.
std::vector<TComando> LerArvore(const std::string& arquivo) {
    const auto fonte = LerArquivo(arquivo);
    TOrigem origem{std::make_shared<const std::string>(arquivo)};
    TComando raiz;
    struct TNivel {
        size_t recuo;
        TComando* pai;
    };
    // Each open level has its indentation and the line that owns it. The pointers to owners stay
    // valid because a list of children grows only once the deeper levels, which point into it,
    // have been popped.
    std::vector<TNivel> niveis{{0, &raiz}};

    for (auto linha : Linhas(fonte)) {
        ++origem.Linha;
        if (EmBranco(linha) || Trim(linha).starts_with('#')) continue;
        const size_t recuo = linha.find_first_not_of(' ');
        linha.remove_prefix(recuo);
        if (EhBranco(linha[0])) origem.Falhar("o recuo deve ser feito com espaços");

        auto& anteriores = niveis.back().pai->Filhos;
        // The line read last is always the last of the deepest open level, so a + line continues
        // it whatever its own indentation.
        if (linha.starts_with('+') && !anteriores.empty()) {
            LerTermos(linha.substr(1), anteriores.back(), origem);
            continue;
        }
        // After indents of 0, 4 and 8, a line at 4 closes the last level and joins the second; one
        // at 2 closes both and is refused, since it then meets 0. Level 0 is never popped, as no
        // indent is smaller.
        if (recuo > niveis.back().recuo && !anteriores.empty()) niveis.push_back({recuo, &anteriores.back()});
        while (recuo < niveis.back().recuo) niveis.pop_back();
        if (recuo != niveis.back().recuo) origem.Falhar("o recuo não coincide com o de nenhuma linha acima");
        if (niveis.size() > kProfundidadeMaxima) origem.Falhar("níveis demais");

        auto& comando = niveis.back().pai->Filhos.emplace_back();
        comando.Origem = origem;
        comando.Nome = TirarTermo(linha, " \t", origem);
        LerTermos(linha, comando, origem);
    }
    return std::move(raiz.Filhos);
}

class TMontador {
public:
    explicit TMontador(TDependencias& dependencias) : dependencias_(dependencias) {}

    std::vector<TComando> Montar(const std::string& arquivo) {
        raiz_ = ExtrairDiretorio(arquivo);
        Ler(arquivo);
        return Expandir(std::move(comandos_), 0);
    }

private:
    // Acts on `incluir` and `definir` at the top level of a file; indented ones stay ordinary
    // lines. The lines of an included file land where its `incluir` stands.
    void Ler(const std::string& arquivo) {
        dependencias_.Adicionar(arquivo);
        for (auto& comando : LerArvore(arquivo)) {
            if (comando.Nome == "incluir") {
                Incluir(comando, ExtrairDiretorio(arquivo));
            } else if (comando.Nome == "definir") {
                if (comando.Atributos.size() != 1) comando.Origem.Falhar("definir pede um nome");
                definicoes_[comando.Atributos[0].first] = std::move(comando.Filhos);
            } else {
                comandos_.push_back(std::move(comando));
            }
        }
    }

    void Incluir(const TComando& comando, std::string_view pasta) {
        if (comando.Textos.size() != 1) comando.Origem.Falhar("incluir pede o nome de um arquivo, entre aspas");
        // The template itself is not counted. Files that include each other end here.
        if (++arquivos_ > kMaximoDeArquivos) comando.Origem.Falhar("inclusões demais");
        // What a template shows of a file it read, in print or in an error, must be a piece of a template.
        const auto& nome = comando.Textos[0];
        // The path starts from the folder of the including file, but must lie within that of the
        // first template. This is tested before the file is looked for, so a path outside gets the
        // same error whether or not it exists.
        const auto arquivo = LocalizarSemCaixa(JuntarCaminho(pasta, nome));
        if (EhCaminhoAbsoluto(nome) || nome.starts_with('\\') || nome.starts_with('/') ||
            !so::EstaDentro(raiz_, arquivo)) {
            comando.Origem.Falhar("incluir só aceita arquivos da pasta do modelo ou de pastas dentro dela");
        }
        if (!ArquivoExiste(arquivo)) comando.Origem.Falhar("arquivo não encontrado");
        Ler(arquivo);
    }

    std::vector<TComando> Expandir(std::vector<TComando> comandos, size_t profundidade) {
        std::vector<TComando> prontos;
        for (auto& comando : comandos) {
            if (profundidade > kProfundidadeMaxima)
                comando.Origem.Falhar("níveis demais, ou uma definição usa a si mesma");
            const auto definicao = definicoes_.find(comando.Nome);
            if (definicao == definicoes_.end()) {
                comando.Filhos = Expandir(std::move(comando.Filhos), profundidade + 1);
                prontos.push_back(std::move(comando));
                continue;
            }
            bool usouConteudo = false;
            auto corpo = Preencher(definicao->second, comando, &usouConteudo);
            if (!usouConteudo && !comando.Filhos.empty()) {
                comando.Filhos[0].Origem.Falhar("a definição usada não aceita conteúdo");
            }
            for (auto& raiz : corpo) {
                // The attributes of the use go after the line's own, and as the last value given
                // holds, they win; `se` and `exceto` add up instead.
                for (const auto& [nome, valor] : comando.Atributos) {
                    Gastar(nome.size() + valor.size(), comando);
                    raiz.Atributos.emplace_back(nome, valor);
                }
            }
            // The copy is expanded again, as it may use other definitions.
            std::ranges::move(Expandir(std::move(corpo), profundidade + 1), std::back_inserter(prontos));
        }
        return prontos;
    }

    /// A copy of a definition's lines for one use: its texts replace $1 to $9, and its lines replace "conteudo".
    /// Without `usouConteudo` the lines are those of the use itself, and are copied as they are.
    std::vector<TComando> Preencher(const std::vector<TComando>& linhas, const TComando& uso, bool* usouConteudo) {
        const auto preencher = [&](const std::string& texto) {
            std::string pronto;
            for (size_t i = 0; i < texto.size(); ++i) {
                // At the last character, texto[i + 1] is the terminating zero, so a final $ is
                // kept. With two texts A and B, $2-$3 becomes B-, for a number with no text gives
                // nothing, and $10 is $1 followed by a 0.
                const bool marca = usouConteudo && texto[i] == '$' && texto[i + 1] >= '1' && texto[i + 1] <= '9';
                if (!marca) {
                    pronto += texto[i];
                } else if (const size_t indice = texto[++i] - '1'; indice < uso.Textos.size()) {
                    Gastar(uso.Textos[indice].size(), uso);
                    pronto += uso.Textos[indice];
                }
            }
            Gastar(texto.size(), uso);
            return pronto;
        };
        std::vector<TComando> copias;
        for (const auto& linha : linhas) {
            if (usouConteudo && linha.Nome == "conteudo") {
                *usouConteudo = true;
                std::ranges::move(Preencher(uso.Filhos, uso, nullptr), std::back_inserter(copias));
                continue;
            }
            // The copy keeps the origin of the line copied, so an error found later in a
            // definition's line points there and not to the use.
            TComando copia{preencher(linha.Nome), {}, {}, Preencher(linha.Filhos, uso, usouConteudo), linha.Origem};
            for (const auto& texto : linha.Textos) copia.Textos.push_back(preencher(texto));
            for (const auto& [nome, valor] : linha.Atributos)
                copia.Atributos.emplace_back(preencher(nome), preencher(valor));
            copias.push_back(std::move(copia));
        }
        return copias;
    }

    // Each piece also costs the size of a string object, so that empty texts count too. The total
    // runs over the whole template and is not reset between uses.
    void Gastar(size_t bytes, const TComando& uso) {
        bytes_ += bytes + sizeof(std::string);
        if (bytes_ > kMaximoDeBytes) uso.Origem.Falhar("as definições geram um modelo grande demais");
    }

    TDependencias& dependencias_;
    /// The folder of the template named, where every file it includes must lie.
    std::string raiz_;
    std::vector<TComando> comandos_;
    /// The last of a name holds everywhere, so that a template can replace one piece of what it includes.
    std::map<std::string, std::vector<TComando>> definicoes_;
    size_t arquivos_ = 0;
    size_t bytes_ = 0;
};

}  // namespace

std::vector<TComando> LerComandos(const std::string& arquivo, TDependencias& dependencias) {
    return TMontador(dependencias).Montar(arquivo);
}

}  // namespace kzr::relatorio
