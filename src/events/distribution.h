#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kzr {

/// An event of a batch, with the part of the answer that is its own.
struct TEventoRespondido {
    std::string Id;
    std::string chNFe;
    /// The signed `evento`.
    std::string Evento;
    /// The `retEvento` and its status; empty when the answer says nothing of this event.
    std::string RetEvento;
    std::string cStat;
};

std::vector<TEventoRespondido> ParearEventos(std::string_view lote, std::string_view resposta);

/// Whether the XML, or the file of that name, holds the answer to a registered event.
bool VerificarEventoRegistrado(std::string_view arquivoOuXml);

}  // namespace kzr
