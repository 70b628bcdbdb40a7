#include "foundation/access_key.h"

#include <algorithm>

#include "foundation/codes.h"
#include "foundation/exceptions.h"
#include "foundation/toolbox.h"
#include "platform/text.h"

namespace kzr {
namespace {

constexpr size_t kTamanhoDataHora = 25;

bool EhAlfanumerico(std::string_view texto) {
    return std::all_of(texto.begin(), texto.end(), [](char c) { return EhDigito(c) || EhMaiuscula(Maiuscula(c)); });
}

/// What a key is made of, with the checks that both kinds of CNPJ share.
struct TCampos {
    std::string_view emissao, cUF;
    std::string documento;
    std::string_view mod, serie, nNF, tpEmis, cNF, diretorioLogErro;

    void ChecarTamanhos() const {
        if (Comprimento(cNF) > 8) {
            throw EkzrCheckParams(
                Format(R"(O Código da nota(cNF) "%s", excede o máximo de 8 dígitos (Manual 4.01))", cNF),
                diretorioLogErro);
        }
        if (Comprimento(serie) > 3) throw EkzrCheckParams("A série não pode ser maior que 999", diretorioLogErro);
        if (Comprimento(tpEmis) != 1) {
            throw EkzrCheckParams(Format(R"(O valor do tipo de emissão(tpEmis) "%s" é inesperado.)", Citar(tpEmis)),
                                  diretorioLogErro);
        }
    }

    void ChecarObrigatorios(std::string_view mensagem) const {
        if (cUF.empty() || documento.empty() || mod.empty() || nNF.empty() || cNF.empty()) {
            throw EkzrNFeCheckParams(
                Format(mensagem, Citar(cUF), Citar(documento), Citar(mod), Citar(nNF), Citar(tpEmis), Citar(cNF)),
                diretorioLogErro);
        }
    }

    void ChecarInteiros() const {
        const std::pair<std::string_view, std::string_view> campos[] = {
            {"O Código da UF Emitente", cUF},
            {"O Código do Modelo do Documento Fiscal", mod},
            {"A Série do Documento Fiscal", serie.empty() ? "0" : serie},
            {"O Número da Nota Fiscal", nNF},
            {"O Código (controle do sistema) Nota Fiscal", cNF},
            {"O Tipo de Emissão", tpEmis},
        };
        for (const auto& [nome, valor] : campos) {
            if (ParaInteiro(valor)) continue;
            throw EkzrNFeCheckParams(Format(R"(%s "%s" deve ser um número Inteiro.)", nome, Citar(valor)),
                                     diretorioLogErro);
        }
    }

    std::string Chave() const {
        const auto data = Trim(emissao);
        const auto corpo = Concatenar(PreencherZeros(cUF, 2), Copiar(data, 3, 2), Copiar(data, 6, 2), documento, mod,
                                      PreencherZeros(serie, 3), PreencherZeros(nNF, 9), tpEmis, PreencherZeros(cNF, 8));
        return corpo + CalcularDVModulo11(corpo);
    }
};

std::string MontarChaveNFeCNPJAlfanumerico(const TCampos& campos) {
    campos.ChecarTamanhos();
    if (campos.emissao.size() != kTamanhoDataHora) {
        throw EkzrNFeCheckParams(
            Format("%s Data de Emissao no Formato invalido.Utilizar YYYY-MM-DDTHH:mm:ssTZD para NF-e 4.00",
                   campos.emissao),
            campos.diretorioLogErro);
    }
    campos.ChecarObrigatorios(
        "Os Campos: Codigo da UF Emitente = %s \rCNPJ/CPF do Emitente = %s \rCodigo do Modelo do Documento Fiscal = %s \rNumero da Nota Fiscal = %s\rTipo de Emissao = %s\rCodigo (controle do sistema) Nota Fiscal = %s\rsao campos obrigatorios para o calculo do digito verificador.");
    campos.ChecarInteiros();
    auto chave = campos.Chave();
    if (!ChaveValida(chave)) {
        throw EkzrNFeCheckParams(
            Format(R"(Falha ao montar chave da NFe para CNPJ alfanumérico "%s".)", campos.documento),
            campos.diretorioLogErro);
    }
    return chave;
}

std::string MontarChaveNumerica(const TCampos& campos) {
    campos.ChecarTamanhos();
    if (campos.emissao.size() != 10 && campos.emissao.size() != kTamanhoDataHora) {
        throw EkzrNFeCheckParams(
            Format(
                "%s Data de Emissão no Formato inválido.Utilizar YYYY-MM-DD para NF-e 2.0 ou YYYY-MM-DDTHH:mm:ssTZD para NF-e 3.10 e 4.00",
                campos.emissao),
            campos.diretorioLogErro);
    }
    campos.ChecarObrigatorios(
        "Os Campos: Código da UF Emitente = %s \rCNPJ/CPF do Emitente = %s \rCódigo do Modelo do Documento Fiscal = %s \rNúmero da Nota Fiscal = %s\rTipo de Emissão = %s\rCódigo (controle do sistema) Nota Fiscal = %s\rsão campos obrigatórios para o cálculo do dígito verificador.");
    campos.ChecarInteiros();
    auto chave = campos.Chave();
    // Two fields of the wrong length could still add up to 44.
    if (!ChaveValida(chave) || campos.documento.size() != 14 || campos.mod.size() != 2) {
        throw EkzrNFeCheckParams(Format("Os campos não formam uma chave de 44 posições: %s", Citar(chave)),
                                 campos.diretorioLogErro);
    }
    return chave;
}

}  // namespace

std::string MontarChaveNFe(std::string_view emissao, std::string_view cUF, std::string_view documento,
                           std::string_view mod, std::string_view serie, std::string_view nNF, std::string_view tpEmis,
                           std::string_view cNF, std::string_view diretorioLogErro) {
    TCampos campos{emissao, cUF, Maiusculas(Trim(documento)), mod, serie, nNF, tpEmis, cNF, diretorioLogErro};
    if (CNPJAlfanumerico(documento)) return MontarChaveNFeCNPJAlfanumerico(campos);
    if (documento.empty() || !SomenteDigitos(documento)) {
        throw EkzrNFeCheckParams(
            Format(R"(O CNPJ/CPF do Emitente "%s" não está em um formato válido.)", Citar(documento)),
            diretorioLogErro);
    }
    if (documento.size() == 11) campos.documento.insert(0, "000");
    return FalharComo<EkzrNFeCheckParams>("Falha ao montar chave da NFe - Motivo: ", diretorioLogErro,
                                          [&] { return MontarChaveNumerica(campos); });
}

std::string MontarChaveNFeAntiga(std::string_view emissao, std::string_view cUF, std::string_view documento,
                                 std::string_view mod, std::string_view serie, std::string_view nNF,
                                 std::string_view cNF, std::string_view diretorioLogErro) {
    if (cNF.size() > 9 || !InteiroNaoNegativo(cNF)) {
        throw EkzrNFeCheckParams(
            Format(
                R"(Falha ao montar chave da NFe - Motivo: O Código da nota(cNF) "%s" deve ser um número Inteiro de até 9 dígitos.)",
                cNF),
            diretorioLogErro);
    }
    // The later layout gave the code's first digit to the emission type; all else stayed in its place.
    const auto codigo = PreencherZeros(cNF, 9);
    return MontarChaveNFe(emissao, cUF, documento, mod, serie, nNF, codigo.substr(0, 1), codigo.substr(1),
                          diretorioLogErro);
}

TkzrDecodeChaveNFe DecomporChave(std::string_view chave, TVersaoManual versao, std::string_view diretorioLogErro) {
    if (Comprimento(chave) != kTamanhoChave) {
        throw EkzrCheckParams(Format("A Chave da NFe %s deve possuir exatamente 44 dígitos.", Citar(chave)),
                              diretorioLogErro);
    }
    const auto parte = [&](size_t inicio, size_t tamanho) { return std::string(Copiar(chave, inicio, tamanho)); };
    const size_t tipo = versao <= vm30 ? 0 : 1;
    return {parte(1, 2),  parte(3, 4),  parte(7, 14),    parte(21, 2),
            parte(23, 3), parte(26, 9), parte(35, tipo), parte(35 + tipo, 9 - tipo),
            parte(44, 1)};
}

bool ValidarChaveNFe(std::string_view chave, TVersaoManual /*versao*/, std::string_view diretorioLogErro) {
    // Both layouts put the same digits in the same places, so one reading serves every manual.
    const auto p = DecomporChave(chave, vm60, diretorioLogErro);
    const auto emissao = AAMMToData(p.AAMM) + "T00:00:00-03:00";
    return MontarChaveNFe(emissao, p.cUF, p.CNPJ, p.mod, p.serie, p.nNF, p.tpEmis, p.cNF, diretorioLogErro)
        .ends_with(p.cDV);
}

bool ChaveValida(std::string_view chave) {
    chave = Trim(chave);
    return chave.size() == kTamanhoChave && SomenteDigitos(chave.substr(0, 6)) && EhAlfanumerico(chave.substr(6, 12)) &&
           SomenteDigitos(chave.substr(18));
}

bool CNPJAlfanumerico(std::string_view texto) {
    texto = Trim(texto);
    return texto.size() == 14 && EhAlfanumerico(texto) && !SomenteDigitos(texto) && SomenteDigitos(texto.substr(12));
}

std::string AAMMToData(std::string_view aamm) { return Format("20%s-%s-01", Copiar(aamm, 1, 2), Copiar(aamm, 3, 2)); }

std::string MontarDadosNFeContingencia(std::string_view cUF, std::string_view tpEmis, std::string_view cnpj,
                                       std::string_view vNF, std::string_view icmsProprio, std::string_view icmsSt,
                                       std::string_view dia) {
    const auto codigo =
        Concatenar(PreencherZeros(cUF, 2), tpEmis, cnpj, PreencherZeros(vNF, 14), icmsProprio, icmsSt, dia);
    return codigo + CalcularDVModulo11(codigo);
}

std::string ChaveDoXml(std::string_view xml) {
    // Other programs write `versao` before `Id`, and some use single quotes.
    const auto atributos = Entre(xml, "<infNFe ", ">");
    for (const std::string_view inicio : {"Id=\"NFe", "Id='NFe"}) {
        if (const size_t i = atributos.find(inicio); i != atributos.npos) {
            return std::string(Copiar(atributos.substr(i + inicio.size()), 1, kTamanhoChave));
        }
    }
    return {};
}

}  // namespace kzr
