#include "platform/clock.h"

#include <algorithm>
#include <utility>

#include "platform/system.h"
#include "platform/text.h"

namespace kzr {
namespace {

using namespace std::chrono;

thread_local const TRelogioFixo* relogioFixo = nullptr;

/// Reads the numbers and separators of a date from left to right; one mistake spoils the whole reading.
struct TLeitor {
    std::string_view resto;
    bool certo = true;

    bool Aceitar(std::string_view separadores) {
        if (resto.empty() || separadores.find(resto.front()) == separadores.npos) return false;
        resto.remove_prefix(1);
        return true;
    }

    int Numero(size_t minimo, size_t maximo) {
        const size_t digitos = std::find_if_not(resto.begin(), resto.end(), EhDigito) - resto.begin();
        certo = certo && digitos >= minimo && digitos <= maximo;
        const int numero = ParaInteiro(resto.substr(0, digitos)).value_or(0);
        resto.remove_prefix(digitos);
        return numero;
    }

    int NumeroApos(std::string_view separadores, size_t minimo, size_t maximo) {
        certo = Aceitar(separadores) && certo;
        return Numero(minimo, maximo);
    }
};

}  // namespace

TDataHora Agora() {
    if (relogioFixo) return relogioFixo->Instante;
    const auto agora = floor<milliseconds>(system_clock::now());
    return TDataHora(agora.time_since_epoch() + so::Fuso(floor<seconds>(agora)));
}

TDataHora AgoraNoFuso(minutes fuso) {
    if (relogioFixo) return relogioFixo->Instante - relogioFixo->Fuso + fuso;
    return TDataHora(floor<milliseconds>(system_clock::now()).time_since_epoch() + fuso);
}

minutes FusoLocal() { return relogioFixo ? relogioFixo->Fuso : so::Fuso(floor<seconds>(system_clock::now())); }

TRelogioFixo::TRelogioFixo(TDataHora agora, minutes fuso)
    : Instante(agora), Fuso(fuso), anterior_(std::exchange(relogioFixo, this)) {}

TRelogioFixo::~TRelogioFixo() { relogioFixo = anterior_; }

std::optional<TDataHora> MontarDataHora(int ano, int mes, int dia, int hora, int minuto, int segundo) {
    const auto entre = [](int valor, int menor, int maior) { return valor >= menor && valor <= maior; };
    if (!entre(ano, 1, 9999) || !entre(mes, 1, 12) || !entre(dia, 1, 31)) return std::nullopt;
    const year_month_day data = year(ano) / mes / dia;
    if (!data.ok() || !entre(hora, 0, 23) || !entre(minuto, 0, 59) || !entre(segundo, 0, 59)) return std::nullopt;
    return TDataHora(local_days(data)) + hours(hora) + minutes(minuto) + seconds(segundo);
}

std::optional<TDataHora> LerDataHora(std::string_view texto) {
    TLeitor leitor{Trim(texto)};
    int ano, mes, dia, hora = 0, minuto = 0, segundo = 0;
    if (Contem(texto, "/")) {
        dia = leitor.Numero(1, 2);
        mes = leitor.NumeroApos("/", 1, 2);
        ano = leitor.NumeroApos("/", 4, 4);
    } else {
        ano = leitor.Numero(4, 4);
        mes = leitor.NumeroApos("-", 2, 2);
        dia = leitor.NumeroApos("-", 2, 2);
    }
    if (leitor.Aceitar(" T")) {
        hora = leitor.Numero(1, 2);
        minuto = leitor.NumeroApos(":", 2, 2);
        if (leitor.Aceitar(":")) segundo = leitor.Numero(2, 2);
        if (leitor.Aceitar(".")) leitor.Numero(1, 9);
        if (!leitor.Aceitar("Z") && leitor.Aceitar("+-")) {
            leitor.Numero(2, 2);
            leitor.NumeroApos(":", 2, 2);
        }
    }
    if (!leitor.certo || !leitor.resto.empty()) return std::nullopt;
    return MontarDataHora(ano, mes, dia, hora, minuto, segundo);
}

std::string FormatDateTime(std::string_view formato, TDataHora dataHora) {
    const year_month_day data(floor<days>(dataHora));
    const hh_mm_ss hora(dataHora - floor<days>(dataHora));
    const std::pair<std::string_view, int64_t> campos[] = {
        {"yyyy", static_cast<int>(data.year())},
        {"yy", static_cast<int>(data.year()) % 100},
        {"mm", static_cast<unsigned>(data.month())},
        {"dd", static_cast<unsigned>(data.day())},
        {"hh", hora.hours().count()},
        {"nn", hora.minutes().count()},
        {"ss", hora.seconds().count()},
        {"zzz", hora.subseconds().count()},
    };
    std::string texto(formato);
    for (const auto& [campo, valor] : campos) {
        for (size_t i; (i = texto.find(campo)) != texto.npos;) {
            texto.replace(i, campo.size(), PreencherZeros(std::to_string(valor), campo.size()));
        }
    }
    return texto;
}

}  // namespace kzr
