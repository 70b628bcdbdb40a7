#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "brax/xml/document.h"
#include "danfe/dataset.h"
#include "foundation/types.h"

namespace kzr {

/// One invoice of the document being loaded.
struct TNotaDanfe {
    const TDocumentoXml& Documento;
    TNoXml InfNFe;
    /// The `nfeProc` around it, when there is one and its protocol is to be shown.
    TNoXml Processo = {};

    TNoXml Grupo(std::string_view nome) const { return InfNFe.Filho(nome); }
    TNoXml Protocolo() const { return Processo.Filho("protNFe"); }
    std::string TpEmis() const { return Grupo("ide").Filho("tpEmis").Texto(); }
    std::string Leiaute() const { return InfNFe.Atributo("versao"); }
    /// From layout 3.10 on, issue and exit carry their time.
    bool TemDataHora() const { return Leiaute() == "3.10" || Leiaute() == "4.00"; }
};

/// Turns invoices into the datasets of their DANFE. It reads what the oldest manual has; the class of each later manual
/// (versions.h) adds what that one changed.
class TkzrNFeDanfeDados {
public:
    static std::unique_ptr<TkzrNFeDanfeDados> Criar(TVersaoManual versao);
    virtual ~TkzrNFeDanfeDados() = default;

    /// One row for each invoice of the text, which may hold several documents one after the other.
    TkzrDataSet CarregarDados(std::string_view xml) const;
    /// The same for a text already read, as `RemoverInstrucoesProcessamento` leaves it; null for one that is no XML.
    TkzrDataSet CarregarDados(const TDocumentoXml* documento) const;

    /// Off for a preview, which needs no authorisation and is marked as worthless.
    bool ValidarRegrasNegocio = true;
    bool ImprimirTarjaCancelada = false;
    bool ImprimirTarjaDenegada = false;
    std::string FraseContingencia;
    std::string FraseHomologacao;
    std::string ProtocoloDPEC;
    std::string DataHoraDPEC;
    std::string ProtocoloEPEC;
    std::string DataHoraEPEC;

    /// Stands for a line break in descriptions and in additional information.
    std::string LineDelimiter;
    TMedidaPositiva<68> InfCplMaxCol;
    TMedidaPositiva<7> InfCplMaxRow;
    bool InfCplQuebrarLinhaAut = false;

    bool ImprimirVolume = false;
    bool ImprimirDuplicata = false;
    bool ImprimirUnidadeTributada = false;
    bool ImprimirObsCont = false;
    bool ImprimirLocalRetiradaEntrega = false;
    bool ImprimirVlrTotalDanfeSimplificado = false;
    bool ExibirAcrescimoEDesconto = false;
    bool MensagemPartilhaAutomatica = false;
    bool MensagemFCP = false;
    bool MensagemIcmsDesonerado = false;
    bool MensagemIcmsMonofasico = false;
    TImprimirFrenteVersoKind ImprimirFrenteVerso = fvDesabilitado;
    std::string ConfigTextoRodapeEsq;
    std::string ConfigTextoRodapeDir;
    std::string EmailEmitente;

    std::string DiretorioLogErro;

protected:
    virtual const TEstruturaDataSet& Estrutura() const;
    virtual void ValidarAutorizacao(const TNotaDanfe& nota) const = 0;

    virtual void CarregarIde(const TNotaDanfe& nota, TLinhaRelatorio& dados) const;
    virtual void CarregarCodigoBarras(const TNotaDanfe& nota, TLinhaRelatorio& dados) const;
    virtual void CarregarTransportador(const TNotaDanfe& nota, TLinhaRelatorio& dados) const;
    virtual void CarregarPagamentos(const TNotaDanfe& nota, TLinhaRelatorio& dados) const;
    virtual void CarregarItens(TNoXml det, TLinhaRelatorio& item) const;
    virtual void CarregarMedicamentoItem(TNoXml prod, TLinhaRelatorio& item) const;

private:
    void CarregarNota(const TNotaDanfe& nota, TLinhaRelatorio& dados) const;
    void CarregarOpcoes(TLinhaRelatorio& dados) const;
    void CarregarVolumes(TNoXml transp, TLinhaRelatorio& dados) const;
    void CarregarDets(const TNotaDanfe& nota, TLinhaRelatorio& dados) const;
    void CarregarInfAdProd(TNoXml det, TLinhaRelatorio& item) const;
    void CarregarInfAdic(const TNotaDanfe& nota, TLinhaRelatorio& dados) const;
    /// A free text, with a line break for each `LineDelimiter`.
    std::string LerLinhas(TNoXml grupo, std::string_view tag) const;
};

/// Whether a status is a denial of use, which still gets a protocol and a DANFE.
bool UsoDenegado(std::string_view cStat);

}  // namespace kzr
