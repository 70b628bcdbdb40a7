/*
 * Holds an INI text as sections of lines, each with its original wording beside the key and value
 * parsed from it. Reads look up the section and then the key through Linha; WriteString rewrites
 * one line in memory, and Texto joins the lines again, so untouched ones come back as they were.
 * UpdateFile then saves the whole text in the encoding found by Abrir. ApagarValor works on the
 * file itself instead, cutting one value out by its position.
 */
#include "platform/ini_file.h"

#include <algorithm>
#include <charconv>

#include "platform/encoding.h"
#include "platform/error.h"
#include "platform/file_cache.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kzr {
namespace {

constexpr size_t kMaiorValor = 2047;
constexpr size_t kMaiorValorLongo = 100'000;

template <class Itens, class Membro>
auto* AcharPorNome(Itens& itens, Membro membro, std::string_view nome) {
    // An empty name finds nothing, although comments, headings and the first section have empty
    // names; otherwise a write without a key could land on one of them.
    const auto achado =
        std::find_if(itens.begin(), itens.end(), [&](auto& item) { return IguaisSemCaixa(item.*membro, nome); });
    return achado == itens.end() || nome.empty() ? nullptr : &*achado;
}

/// Quotes around a value are how it keeps blanks at its ends.
std::string_view SemAspas(std::string_view valor) {
    // One pair at most is removed, and a lone quote is a value of its own, hence the minimum size
    // of two.
    const bool entreAspas = valor.size() >= 2 && valor.front() == valor.back() && (valor[0] == '"' || valor[0] == '\'');
    return entreAspas ? valor.substr(1, valor.size() - 2) : valor;
}

}  // namespace

// LF is kept only when no CR LF occurs; a text with both, or with no break, is written with CR LF.
TIniFile::TIniFile(std::string_view texto) : quebra_(Contem(texto, "\n") && !Contem(texto, kCrLf) ? "\n" : kCrLf) {
    for (const auto original : Linhas(texto)) {
        const auto linha = Trim(original);
        // The offset counts from the start of the text and belongs to the untrimmed line, which is
        // what ApagarValor cuts by.
        TLinha lida{static_cast<size_t>(original.data() - texto.data()), std::string(original)};
        if (linha.starts_with('[')) {
            // For "[Mail] x" the bracket is at 5, so four characters from 1 give "Mail". Without a
            // closing bracket the rest of the line is the name. The heading itself is then stored
            // as the first line of its new section, which WriteString relies on.
            secoes_.push_back({std::string(Trim(linha.substr(1, linha.find(']') - 1)))});
        } else if (const size_t igual = linha.find('='); igual != linha.npos && !linha.starts_with(';')) {
            lida.chave = Trim(linha.substr(0, igual));
            lida.valor = SemAspas(Trim(linha.substr(igual + 1)));
        }
        secoes_.back().linhas.push_back(std::move(lida));
    }
}

TIniFile TIniFile::Abrir(std::string_view caminho) {
    auto bytes = ArquivoExiste(caminho) ? so::Ler(CaminhoCompleto(caminho), true) : "";
    std::optional<std::string> texto;
    try {
        texto = DecodificarTexto(bytes);
    } catch (const EConvertError&) {
        // Broken UTF-16 is no text either.
    }
    // A zero byte can pass the decoding, yet it marks the file as binary.
    if (!texto || texto->find('\0') != texto->npos) {
        throw EInOutError(
            Format("O arquivo %s não é um texto em UTF-8, UTF-16 ou Windows-1252", CaminhoCompleto(caminho)));
    }
    TIniFile ini(*texto);
    ini.arquivo_ = CaminhoCompleto(caminho);
    // Must come before the bytes are moved away on the next line.
    ini.codificacao_ = CodificacaoDe(bytes);
    ini.lidos_ = std::move(bytes);
    return ini;
}

bool TIniFile::ApagarValor(std::string_view caminho, std::string_view lidos, std::string_view secao,
                           std::string_view chave) {
    bool apagou = false;
    so::ReescreverNoLugar(CaminhoCompleto(caminho), [&](const std::string& bytes) -> std::optional<std::string> {
        // An empty result tells the caller of this function to write nothing; apagou then stays
        // false.
        if (bytes != lidos) return std::nullopt;
        const auto texto = DecodificarTexto(bytes);
        const TIniFile ini(texto);
        const TLinha* linha = ini.Linha(secao, chave);
        if (!linha || linha->valor.empty()) return std::nullopt;
        // With "Nome=abc" starting at 20, the text is kept up to 25, just after the equals sign,
        // and resumes at 28. Quotes and blanks around the value go with it, while the line break
        // stays.
        const size_t valor = linha->inicio + linha->texto.find('=') + 1;
        apagou = true;
        return CodificarTexto(Concatenar(std::string_view(texto).substr(0, valor),
                                         std::string_view(texto).substr(linha->inicio + linha->texto.size())),
                              CodificacaoDe(bytes));
    });
    return apagou;
}

std::shared_ptr<const TIniFile> TIniFile::AbrirParaLeitura(std::string_view caminho) {
    static TCacheDeArquivos<TIniFile> abertos(32);
    const auto completo = CaminhoCompleto(caminho);
    // The full path is the key, so a relative and a full spelling share one entry. The state is
    // noted before the reading, so a change in between makes the entry outdated instead of hiding
    // behind the new state.
    return abertos.Obter(completo, [&](TDependencias& dependencias) {
        dependencias.Adicionar(completo);
        return Abrir(completo);
    });
}

const TIniFile::TLinha* TIniFile::Linha(std::string_view secao, std::string_view chave) const {
    // Only the first section of that name is searched, even for a key that it lacks and a later
    // one has.
    const TSecao* achada = AcharPorNome(secoes_, &TSecao::nome, secao);
    return achada ? AcharPorNome(achada->linhas, &TLinha::chave, chave) : nullptr;
}

const std::string* TIniFile::Valor(std::string_view secao, std::string_view chave) const {
    const TLinha* linha = Linha(secao, chave);
    return linha ? &linha->valor : nullptr;
}

std::string TIniFile::ReadString(std::string_view secao, std::string_view chave, std::string_view padrao) const {
    const auto* valor = Valor(secao, chave);
    return std::string(valor ? Copiar(*valor, 1, kMaiorValor) : padrao);
}

std::string ReadIniLongString(const TIniFile& ini, std::string_view secao, std::string_view chave,
                              std::string_view padrao) {
    const auto* valor = ini.Valor(secao, chave);
    return std::string(valor ? Copiar(*valor, 1, kMaiorValorLongo) : padrao);
}

int32_t TIniFile::ReadInteger(std::string_view secao, std::string_view chave, int32_t padrao) const {
    const auto texto = Minusculas(ReadString(secao, chave));
    if (!texto.starts_with("0x")) return ParaInteiro(texto).value_or(padrao);
    uint32_t valor = 0;
    const char* fim = texto.data() + texto.size();
    const auto [parou, erro] = std::from_chars(texto.data() + 2, fim, valor, 16);
    // The digits are read as unsigned, so "0xFFFFFFFF" gives -1. More than 32 bits, a bare "0x" or
    // trailing characters give the default.
    return erro == std::errc() && parou == fim ? static_cast<int32_t>(valor) : padrao;
}

bool TIniFile::ReadBool(std::string_view secao, std::string_view chave, bool padrao) const {
    return ReadInteger(secao, chave, padrao ? 1 : 0) != 0;
}

std::vector<std::pair<std::string, std::string>> TIniFile::ReadSection(std::string_view secao) const {
    std::vector<std::pair<std::string, std::string>> valores;
    if (const TSecao* achada = AcharPorNome(secoes_, &TSecao::nome, secao)) {
        for (const auto& linha : achada->linhas) {
            // Repeated keys are all listed, whereas a read by name sees just the first. The values
            // are not cut to a length here.
            if (!linha.chave.empty()) valores.emplace_back(linha.chave, linha.valor);
        }
    }
    return valores;
}

void TIniFile::WriteString(std::string_view secao, std::string_view chave, std::string_view valor) {
    TSecao* achada = AcharPorNome(secoes_, &TSecao::nome, secao);
    // The new section starts with its heading as a line, like a parsed one.
    if (!achada) achada = &secoes_.emplace_back(TSecao{std::string(secao), {{.texto = Concatenar("[", secao, "]")}}});

    // The line at the front is the heading, since the nameless first section cannot be found by
    // name; the search for a place below therefore stops at the second position.
    auto& linhas = achada->linhas;
    TLinha* linha = AcharPorNome(linhas, &TLinha::chave, chave);
    if (!linha) {
        // After the last key: comments further down introduce the next section.
        auto lugar = linhas.end();
        while (lugar != linhas.begin() + 1 && lugar[-1].chave.empty()) --lugar;
        // Inserting can move the lines in memory, so the pointer is taken from the result.
        linha = &*linhas.insert(lugar, {.chave = std::string(chave)});
    }
    // CR LF goes first so that it becomes one blank, not two.
    linha->valor = Substituir(valor, kCrLf, " ");
    std::replace_if(
        linha->valor.begin(), linha->valor.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    // Quotes are added when reading the bare value back would change it: one with blanks at its
    // ends, or one that already stands in quotes.
    const std::string_view aspas = SemAspas(Trim(linha->valor)) == linha->valor ? "" : "\"";
    // The key keeps the spelling it has in the file, but blanks around the equals sign and the
    // former quotes are not kept.
    linha->texto = Concatenar(linha->chave, "=", aspas, linha->valor, aspas);
}

void TIniFile::WriteInteger(std::string_view secao, std::string_view chave, int64_t valor) {
    WriteString(secao, chave, std::to_string(valor));
}

void TIniFile::WriteBool(std::string_view secao, std::string_view chave, bool valor) {
    WriteString(secao, chave, valor ? "1" : "0");
}

std::string TIniFile::Texto() const {
    std::string texto;
    for (const auto& secao : secoes_) {
        // Headings are among the lines, so the section names are not written separately.
        for (const auto& linha : secao.linhas) texto.append(linha.texto).append(quebra_);
    }
    return texto;
}

void TIniFile::UpdateFile(TOpcoesGravacao opcoes) const {
    if (arquivo_.empty()) return;
    const auto texto = Texto();
    auto bytes = CodificarTexto(texto, codificacao_);
    // A character that the old code page lacks turns the file into UTF-8 rather than into a '?'.
    if (codificacao_ == TCodificacao::windows1252 && DecodificarTexto(bytes) != texto) bytes = texto;
    SalvarArquivo(bytes, arquivo_, opcoes);
}

}  // namespace kzr
