#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/exceptions.h"

// The one step through which every fiscal document reaches its file, whoever wrote it: what a company must keep for
// years is whole, of the kind that its name says and of the key that its name says, or it is not written.
namespace kzr {

class TNoXml;

/// The kinds of filed document, each with the root element of its name, and the text that tells why an invoice was
/// not authorised.
enum class TTipoArquivado { Motivo, resNFe, resEvento, nfeProc, procEventoNFe, procCancNFe, ProcInutNFe };

std::string_view NomeDoTipo(TTipoArquivado tipo);
/// The kind of a document by its root element in the NF-e namespace; nothing for any other.
std::optional<TTipoArquivado> TipoDoDocumento(TNoXml raiz);
/// The access key that a document of that kind carries where its schema puts it (a voiding: its Id without "ID"),
/// and not any `chNFe` that it quotes; empty when it has none.
std::string ChaveDoDocumento(TNoXml raiz, TTipoArquivado tipo);
/// The `tpEvento` of an event or of an event's summary.
std::string TipoDoEvento(TNoXml raiz, TTipoArquivado tipo);

struct TDocumentoArquivado {
    /// Exactly as it is written.
    std::string_view Xml;
    TTipoArquivado Tipo;
    /// The key of its name.
    std::string_view Chave;
    std::string_view Arquivo;
};

/// Why the document is not what its name says; empty when it is. It must parse, have the root of its kind, carry the
/// key and, an invoice with its protocol, have an `infNFe` that digests to the protocol's `digVal`, which is
/// the protocol of that key and has a number.
std::string ConferirDocumento(const TDocumentoArquivado& documento);

enum class TArquivamento {
    Arquivado,
    /// A summary found the document that it sums up in its place, which stays.
    Mantido,
};

/// Checks the document and writes it, unless the file holds a greater document of which it is the summary. The check of
/// the file and its replacement are one step that no other thread or process that files into the folder interleaves.
/// Gives why nothing was written, or nothing.
std::optional<std::string> TentarArquivar(const TDocumentoArquivado& documento, TArquivamento& resultado);

/// The same, raising `Excecao` with the reason.
template <class Excecao>
TArquivamento ArquivarDocumento(const TDocumentoArquivado& documento, std::string_view diretorioLogErro) {
    TArquivamento resultado{};
    if (auto motivo = TentarArquivar(documento, resultado)) throw Excecao(*motivo, diretorioLogErro);
    return resultado;
}

}  // namespace kzr
