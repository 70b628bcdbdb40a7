#include "foundation/dates.h"

#include <array>

#include "foundation/exceptions.h"
#include "platform/text.h"

namespace kzr {
namespace {

constexpr size_t kTamanhoData = 10;
constexpr size_t kTamanhoDataHora = 25;
constexpr std::string_view kDataInvalida = "Erro na conversão de datas: data inválida";

template <class Excecao>
std::string_view Parte(std::string_view texto, size_t inicio, size_t tamanho, std::string_view erro,
                       std::string_view diretorioLogErro) {
    const auto parte = Copiar(texto, inicio, tamanho);
    if (parte.size() != tamanho || !ParaInteiro(parte)) throw Excecao(erro, diretorioLogErro);
    return parte;
}

/// The year, the month and the day.
std::array<std::string_view, 3> PartesDaData(std::string_view texto, std::string_view diretorioLogErro) {
    constexpr auto parte = Parte<EkzrNFEConvertDateException>;
    return {parte(texto, 1, 4, "Erro na conversão de datas: ano inválido", diretorioLogErro),
            parte(texto, 6, 2, "Erro na conversão de datas: mês inválido", diretorioLogErro),
            parte(texto, 9, 2, "Erro na conversão de datas: dia inválido", diretorioLogErro)};
}

}  // namespace

TDataHora StrToDataNFe(std::string_view texto, std::string_view diretorioLogErro) {
    const auto [ano, mes, dia] = PartesDaData(texto, diretorioLogErro);
    if (const auto data = MontarDataHora(StrToInt(ano), StrToInt(mes), StrToInt(dia))) return *data;
    throw EkzrNFEConvertDateException(kDataInvalida, diretorioLogErro);
}

std::string DataNFeToDataBR(std::string_view texto, std::string_view diretorioLogErro) {
    return DataNFeToDataBRVersao(texto, "2.00", diretorioLogErro);
}

std::string DataNFeToDataBRVersao(std::string_view texto, std::string_view versao, std::string_view diretorioLogErro) {
    texto = Trim(texto);
    if (texto.empty()) return {};
    if ((versao == "2.00" && texto.size() != kTamanhoData) || (versao == "3.10" && texto.size() != kTamanhoDataHora)) {
        throw EkzrNFEConvertDateException(kDataInvalida, diretorioLogErro);
    }
    const auto [ano, mes, dia] = PartesDaData(texto, diretorioLogErro);
    return Concatenar(dia, "/", mes, "/", ano);
}

std::string HoraDaDataHora(std::string_view texto, std::string_view diretorioLogErro) {
    texto = Trim(texto);
    if (texto.empty()) return {};
    if (texto.size() != kTamanhoDataHora) {
        throw EkzrNFEConvertHoraException("Erro na conversão de horas: hora inválida", diretorioLogErro);
    }
    constexpr auto parte = Parte<EkzrNFEConvertHoraException>;
    const auto hora = parte(texto, 12, 2, "Erro na conversão de horas: Hora inválida", diretorioLogErro);
    const auto minuto = parte(texto, 15, 2, "Erro na conversão de horas: minuto inválido", diretorioLogErro);
    const auto segundo = parte(texto, 18, 2, "Erro na conversão de horas: segundo inválido", diretorioLogErro);
    return Concatenar(hora, ":", minuto, ":", segundo);
}

}  // namespace kzr
