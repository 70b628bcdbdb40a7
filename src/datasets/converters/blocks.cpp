#include "datasets/converters/blocks.h"

#include <algorithm>

#include "brax/xml/document.h"
#include "datasets/converters/input.h"
#include "datasets/core/escape.h"
#include "foundation/access_key.h"
#include "foundation/exceptions.h"
#include "foundation/xml_text.h"
#include "platform/files.h"
#include "platform/text.h"

namespace kzr {
namespace {

/// The dictionary of a detail has a line for each of these, in this order.
constexpr std::string_view kFormasICMS[] = {"ICMS00", "ICMS10", "ICMS20", "ICMS30", "ICMS40",
                                            "ICMS51", "ICMS60", "ICMS70", "ICMS90"};

/// What stands before each "|"; whatever follows the last one is no value.
std::vector<std::string_view> Valores(std::string_view linha) {
    auto valores = Dividir(linha, "|");
    if (!valores.empty()) valores.pop_back();
    return valores;
}

/// A name, or "/" and a name.
bool EhTag(std::string_view valor) {
    if (valor.starts_with('/')) valor.remove_prefix(1);
    const auto letra = [](char c) { return EhMaiuscula(Maiuscula(c)); };
    return !valor.empty() && letra(valor[0]) &&
           std::ranges::all_of(valor, [&](char c) { return letra(c) || EhDigito(c); });
}

}  // namespace

std::string TkzrNFeConvDic::Converter(std::string_view texto) {
    size_t indice = 0;
    for (const auto linha : Linhas(texto)) {
        if (const auto marcador = linha.substr(0, 2); EhUmDe(marcador, {"C|", "D|", "R|", ""})) {
            IniciarBloco(marcador);
        } else {
            LerDados(indice, linha);
        }
        ++indice;
    }
    // The end of the text is as an empty line.
    IniciarBloco("");
    return std::move(lote_);
}

void TkzrNFeConvDic::IniciarBloco(std::string_view marcador) {
    if (marcador_ == "R|") ConcluirNota();
    ConferirOrdem(marcador);
    marcador_ = marcador;
    ponteiro_ = 1;
}

void TkzrNFeConvDic::ConferirOrdem(std::string_view marcador) {
    if (marcador_.empty() && marcador.empty() && lote_.empty()) {
        throw EkzrNFeCheckTXT("Não é permitido iniciar Linha sem Caracter válido.", diretorioLogErro_);
    }
    if (marcador_.empty() && (marcador == "D|" || marcador == "R|")) {
        throw EkzrNFeCheckTXT("O Arquivo deve ser iniciado com cabecalho - C.", diretorioLogErro_);
    }
    if (marcador_ == "C|" && marcador != "D|") {
        throw EkzrNFeCheckTXT("O Cabecalho deve possuir pelo menos um registro de detalhe - D.", diretorioLogErro_);
    }
    if (marcador_ == "D|" && marcador != "D|" && marcador != "R|") {
        throw EkzrNFeCheckTXT(
            Format("A NF: %s não foi finalizada com o registro de Rodape - R", nota_.Capturados["nNF"]),
            diretorioLogErro_);
    }
}

const std::vector<std::string>& TkzrNFeConvDic::Dicionario(std::string_view marcador) {
    if (const auto lido = dicionarios_.find(marcador); lido != dicionarios_.end()) return lido->second;
    const auto* nome = marcador == "C|" ? "dicCabecalho.txt" : marcador == "D|" ? "dicDetalhe.txt" : "dicRodape.txt";
    const auto arquivo = LocalizarDicionario(diretorio_, nome, "");
    try {
        const auto texto = LerArquivo(arquivo);
        const auto linhas = Linhas(texto);
        return dicionarios_[std::string(marcador)] = {linhas.begin(), linhas.end()};
    } catch (const EInOutError&) {
        throw EkzrNFeCheckTXT(Format("Não foi possível carregar o dicionário para o layout %s", marcador),
                              diretorioLogErro_);
    }
}

void TkzrNFeConvDic::LerDados(size_t indice, std::string_view linha) {
    if (marcador_.empty()) {
        throw EkzrNFeCheckTXT("Arquivo TXT inválido. Não foi possível identificar início de Bloco (C/D/R).",
                              diretorioLogErro_);
    }
    const auto recusar = [&](std::string_view motivo) {
        throw EkzrNFeCheckTXT(ErroNaLinha(indice, linha, motivo), diretorioLogErro_);
    };
    if (EhBinario(linha)) recusar(kConteudoInvalido);

    const auto& dicionario = Dicionario(marcador_);
    const auto* forma = std::ranges::find(kFormasICMS, linha.substr(0, 6));
    const bool deICMS = forma != std::end(kFormasICMS);
    if (deICMS) ponteiro_ += static_cast<size_t>(forma - kFormasICMS);
    if (ponteiro_ >= dicionario.size()) recusar("O bloco tem mais linhas que o seu dicionário.");

    const auto entradas = Valores(dicionario[ponteiro_++]);
    const auto valores = Valores(linha);
    if (valores.size() != entradas.size()) {
        throw EkzrNFeCheckTXT(
            Format("%s\rPossui %d.\rQuando deveria ter: %d", Citar(linha), valores.size(), entradas.size()),
            diretorioLogErro_);
    }
    for (size_t i = 0; i < valores.size(); ++i) {
        const bool pedeTag = entradas[i] == "??" || entradas[i] == "/??";
        if (pedeTag && !EhTag(valores[i])) recusar(Format("\"%s\" não é nome de tag.", Citar(valores[i])));
        EscreverValor(entradas[i], valores[i]);
    }

    if (deICMS) {
        const auto pis =
            std::ranges::find_if(dicionario, [](const auto& entrada) { return entrada.starts_with("PIS"); });
        ponteiro_ = static_cast<size_t>(pis - dicionario.begin());
    }
}

void TkzrNFeConvDic::EscreverValor(std::string_view entrada, std::string_view valor) {
    auto& xml = nota_.Xml;
    if (entrada == "infNFe Id*") {
        xml += "<infNFe Id=";
        nota_.LugaresDoId.push_back(xml.size());
        xml += " >";
    } else if (entrada.ends_with('*')) {
        xml += Concatenar("<", entrada.substr(0, entrada.size() - 1), "=\"", EscaparTudo(valor), "\">");
    } else if (entrada == "cDV") {
        nota_.LugaresDoDV.push_back(xml.size() + std::string_view("<cDV>").size());
        xml += "<cDV>0</cDV>";
    } else if (entrada == "??" || entrada == "/??" || (EhTag(valor) && (valor == entrada || valor.starts_with('/')))) {
        xml += Concatenar("<", valor, ">");
    } else {
        std::string texto(valor);
        if (valor == "%CNPJ" || valor == "%nNF") texto = nota_.Capturados[texto.substr(1)];
        if (valor == "%UF") texto = nota_.Capturados["cUF"];
        if (!texto.empty()) {
            xml += Concatenar("<", entrada, ">", EhUmCData(texto) ? texto : EscaparTudo(texto), "</", entrada, ">");
        }

        const bool daChave = EhUmDe(entrada, {"mod", "serie", "cNF", "nNF", "dEmi", "dhEmi", "tpEmis"}) ||
                             (nota_.NoEmitente && (entrada == "cUF" || entrada == "CNPJ"));
        if (daChave && !texto.empty()) nota_.Capturados[entrada == "dhEmi" ? "dEmi" : std::string(entrada)] = texto;
    }
    if (entrada == "dest") nota_.NoEmitente = false;
}

void TkzrNFeConvDic::ConcluirNota() {
    auto& xml = nota_.Xml;
    auto& parte = nota_.Capturados;
    const auto chave = MontarChaveNFe(parte["dEmi"], parte["cUF"], parte["CNPJ"], parte["mod"], parte["serie"],
                                      parte["nNF"], parte["tpEmis"], parte["cNF"], diretorioLogErro_);
    for (const size_t lugar : nota_.LugaresDoDV) xml[lugar] = chave.back();
    for (auto lugar = nota_.LugaresDoId.rbegin(); lugar != nota_.LugaresDoId.rend(); ++lugar) {
        xml.insert(*lugar, Format("\"NFe%s\" versao=\"%s\"", EscaparXml(chave), EscaparXml(versaoLayout_)));
    }
    // The text itself opens and closes the elements, so only a parser can tell whether it did so properly.
    FalharComo<EkzrNFeCheckTXT>(Format("A NF: %s não forma um XML válido: ", parte["nNF"]), diretorioLogErro_,
                                [&] { TDocumentoXml{xml}; });
    lote_ += xml;
    nota_ = {};
    marcador_.clear();
}

}  // namespace kzr
