/*
 * Decides whether an XML document is what its name claims and, if so, puts it in its file without
 * letting a lesser document replace a greater one. The kind comes from the root element, the key
 * from the place that this kind keeps it in, and an invoice with its protocol is also checked by
 * digest. Filing runs these checks first, then compares the grade of the new document with that of
 * the file, once before writing and again under the folder's lock.
 */
#include "foundation/filing.h"

#include <array>

#include "brax/crypto/signature.h"
#include "brax/xml/document.h"
#include "foundation/types.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kzr {
namespace {

// The order must follow `TTipoArquivado`, since a name's index is cast to the enum and back. Index
// 0 stands for the plain text of a reason, so the search by root element starts at 1.
constexpr std::array kNomes{"motivo", "resNFe", "resEvento", "nfeProc", "procEventoNFe", "procCancNFe", "ProcInutNFe"};
constexpr size_t kTamanhoProtocolo = 15;

/// A summary is lesser than the document that it sums up; what is not a fiscal document is least.
int Grau(std::optional<TTipoArquivado> tipo) {
    if (!tipo || *tipo == TTipoArquivado::Motivo) return 0;
    return *tipo == TTipoArquivado::resNFe || *tipo == TTipoArquivado::resEvento ? 1 : 2;
}

// An absent file gives -1, below every grade, so anything may take its place. A file that does not
// parse gives 0 and gives way to any document too.
int GrauDoArquivo(std::string_view arquivo) {
    if (!ArquivoExiste(arquivo)) return -1;
    const auto xml = LerArquivo(arquivo);
    const auto documento = TDocumentoXml::TentarAbrir(xml);
    return documento ? Grau(TipoDoDocumento(documento->Raiz())) : 0;
}

// No step is tested on the way: a missing element has to come out as an empty node at the end,
// which the callers test or read as empty text.
TNoXml Caminho(TNoXml no, std::initializer_list<std::string_view> nomes) {
    for (const auto nome : nomes) no = no.Filho(nome);
    return no;
}

/// What an invoice and its protocol must agree on, beyond the key of the name.
std::string ConferirNFeProc(TNoXml raiz, std::string_view chave) {
    const auto infNFe = Caminho(raiz, {"NFe", "infNFe"});
    const auto infProt = Caminho(raiz, {"protNFe", "infProt"});
    if (!infProt) return "não traz o protocolo (protNFe) da nota";
    if (const auto chNFe = infProt.Filho("chNFe").Texto(); chNFe != chave) {
        return Format("o protocolo é da chave %s, não da chave %s da nota", chNFe, chave);
    }
    const auto nProt = infProt.Filho("nProt").Texto();
    if (Comprimento(nProt) != kTamanhoProtocolo || !SomenteDigitos(nProt)) {
        return Format("o número do protocolo (nProt) \"%s\" não tem 15 dígitos", Copiar(nProt, 1, 60));
    }
    const auto digVal = infProt.Filho("digVal").Texto();
    // Compares two written values, the signature's and the protocol's. That alone would not notice
    // a changed invoice body, which is why the digest is also computed from `infNFe` below.
    if (const auto assinado = Caminho(raiz, {"NFe", "Signature"}).Achar("DigestValue").Texto(); assinado != digVal) {
        return Format("o DigestValue %s da assinatura não é o digVal %s do protocolo", Copiar(assinado, 1, 60),
                      Copiar(digVal, 1, 60));
    }
    if (!infNFe) return "não traz a nota (NFe/infNFe)";
    if (const auto digest = CalcularDigestValue(infNFe); digest != digVal) {
        return Format("o infNFe da nota resulta no digest %s, e não no digVal %s do protocolo", digest,
                      Copiar(digVal, 1, 60));
    }
    return {};
}

}  // namespace

std::string_view NomeDoTipo(TTipoArquivado tipo) { return kNomes.at(static_cast<size_t>(tipo)); }

std::optional<TTipoArquivado> TipoDoDocumento(TNoXml raiz) {
    if (!raiz || raiz.Namespace() != kNamespaceNFe) return {};
    for (size_t i = 1; i < kNomes.size(); ++i) {
        if (raiz.Nome() == kNomes[i]) return static_cast<TTipoArquivado>(i);
    }
    return {};
}

std::string ChaveDoDocumento(TNoXml raiz, TTipoArquivado tipo) {
    switch (tipo) {
        case TTipoArquivado::resNFe:
        case TTipoArquivado::resEvento:
            return raiz.Filho("chNFe").Texto();
        case TTipoArquivado::nfeProc:
            // Positions count from 1, so starting at 4 drops the three letters of "NFe":
            // "NFe3512..." gives "3512...".
            return std::string(Copiar(Caminho(raiz, {"NFe", "infNFe"}).Atributo("Id"), 4));
        case TTipoArquivado::procEventoNFe:
            return Caminho(raiz, {"evento", "infEvento", "chNFe"}).Texto();
        case TTipoArquivado::procCancNFe:
            return Caminho(raiz, {"cancNFe", "infCanc", "chNFe"}).Texto();
        case TTipoArquivado::ProcInutNFe:
            // Starting at 3 drops the two letters of "ID", so the name of a voiding must be given
            // without them.
            return std::string(Copiar(Caminho(raiz, {"inutNFe", "infInut"}).Atributo("Id"), 3));
        case TTipoArquivado::Motivo:
            break;
    }
    return {};
}

std::string TipoDoEvento(TNoXml raiz, TTipoArquivado tipo) {
    if (tipo == TTipoArquivado::resEvento) return raiz.Filho("tpEvento").Texto();
    return Caminho(raiz, {"evento", "infEvento", "tpEvento"}).Texto();
}

std::string ConferirDocumento(const TDocumentoArquivado& documento) {
    if (EmBranco(documento.Xml)) return "o documento está vazio";
    // A reason is free text with no root or key to compare, so being non-blank is enough.
    if (documento.Tipo == TTipoArquivado::Motivo) return {};

    // Declared outside the `try` so that the document outlives it, as the nodes read below depend
    // on it, and so that a parse failure alone is reported as malformed XML.
    std::optional<TDocumentoXml> lido;
    try {
        lido.emplace(documento.Xml);
    } catch (const std::exception& erro) {
        return Format("o documento não é um XML bem formado: %s", erro.what());
    }
    const auto raiz = lido->Raiz();
    if (TipoDoDocumento(raiz) != documento.Tipo) {
        return Format("o documento é um %s, e não um %s do namespace da NF-e", raiz.Nome(), NomeDoTipo(documento.Tipo));
    }
    if (const auto chave = ChaveDoDocumento(raiz, documento.Tipo); chave != documento.Chave) {
        return Format("o documento é da chave \"%s\", e não da chave %s", Copiar(chave, 1, 60), documento.Chave);
    }
    return documento.Tipo == TTipoArquivado::nfeProc ? ConferirNFeProc(raiz, documento.Chave) : std::string();
}

std::optional<std::string> TentarArquivar(const TDocumentoArquivado& documento, TArquivamento& resultado) {
    if (auto motivo = ConferirDocumento(documento); !motivo.empty()) {
        return Format("O documento não foi arquivado em %s: %s", documento.Arquivo, motivo);
    }
    // The comparison is strict, so equals replace each other. With an `nfeProc` (2) on disk, a
    // `resNFe` (1) is turned away as 2 > 1, while another `nfeProc` is written as 2 > 2 is false.
    const auto mantido = [&] { return GrauDoArquivo(documento.Arquivo) > Grau(documento.Tipo); };
    // Set before the first check, so both refusals leave it as it is; the callback changes it just
    // before it allows the replacement.
    resultado = TArquivamento::Mantido;
    if (mantido()) return {};
    // The content goes to disk first; the check and the rename then take the folder's lock, so that no summary takes
    // the place of a document that another caller filed meanwhile.
    std::optional<TTravaDeArquivo> trava;
    // The lock is taken inside the callback but held by a variable outside it, so it lasts past
    // the callback's return and still covers the replacement that follows. The grade is read again
    // because the file may have changed since the first check.
    SalvarArquivo(documento.Xml, documento.Arquivo, {}, [&] {
        trava.emplace(ExtrairDiretorio(CaminhoCompleto(documento.Arquivo)), TAlvoDaTrava::Diretorio);
        if (mantido()) return false;
        resultado = TArquivamento::Arquivado;
        return true;
    });
    return {};
}

}  // namespace kzr
