#pragma once

#include <string>
#include <string_view>

#include "events/event_data.h"

namespace kzr {

inline constexpr std::string_view kFusoPadrao = "-03:00";

/// "-03:00" or "+05:30".
bool ValidarFusoHorario(std::string_view fuso);
/// A blank text, the form of the XML without its zone, or a date as Brazilians write it.
bool ValidarDataHora(std::string_view texto);
/// A valid date and time as the XML writes it, without its zone; for a blank text, the current instant as seen in
/// the zone, a valid one.
std::string DataHoraNoFuso(std::string_view texto, std::string_view fuso);
/// The same followed by the zone.
std::string FormatarDataHora(std::string_view texto, std::string_view fuso);
/// The data with the time zone trimmed, and the default one in place of none.
TDadosEvento ComFusoPadrao(TDadosEvento dados);

/// The states, 90 and the national environment.
bool OrgaoValido(int codigo);
/// The events that Rio Grande do Sul's virtual authority takes for the whole country go to organ 92.
constexpr bool OrgaoSVRS(int codigo) { return codigo == 92; }

/// The checks that the families share. Each raises `EkzrEventoCheckParams` unless it says otherwise.
struct TChecagemEvento {
    std::string_view DiretorioLogErro;

    void ChecarParametro(bool falhou, std::string_view mensagem) const;
    void Preenchido(std::string_view texto, std::string_view mensagem) const;
    /// In characters.
    void Tamanho(std::string_view texto, size_t minimo, size_t maximo, std::string_view campo) const;

    void ValidarChaveNFe(std::string_view chave) const;
    void ValidarCNPJCPF(std::string_view documento) const;
    void Orgao(std::string_view codigo, bool (*aceito)(int) = OrgaoValido, std::string_view nome = "Órgão") const;
    void OrgaoAutor(std::string_view codigo) const { Orgao(codigo, OrgaoValido, "Órgão Autor"); }
    void Sequencia(int sequencia, int maxima) const;
    void DataHora(std::string_view texto, std::string_view deQue = "do evento") const;
    void Fuso(std::string_view fuso) const;
    void VersaoAplicativo(std::string_view verAplic) const { Tamanho(verAplic, 1, 20, "Versão Aplicativo"); }
    /// The protocol of the event to be cancelled.
    void ProtocoloDoEvento(std::string_view nProtEvento, std::string_view evento) const;

    /// Zone, date and key, for the cancellations and the manifestations: the first two have exceptions of their own.
    void ValidarDataHoraEvento(const TDadosEvento& dados) const;
};

}  // namespace kzr
