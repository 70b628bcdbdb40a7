#pragma once

#include "brax/report/box.h"
#include "brax/report/logo.h"
#include "platform/sheet.h"

namespace kzr::relatorio {

/// Puts measured boxes on a sheet, along axes that may be turned.
class TPintor {
public:
    /// `logotipo` may be null.
    TPintor(TFolha& folha, const TLogotipo* logotipo) : folha_(folha), logotipo_(logotipo) {}

    /// A painter whose origin is that point, turned counterclockwise by so many degrees.
    TPintor Girado(TPonto origem, float graus) const;

    /// The box gets that height, which is no less than its own.
    void Pintar(const TCaixa& caixa, TPonto canto, float altura) const;
    /// Writes the lines along the diagonal of the sheet, each as large as fits.
    void PintarMarca(std::string_view texto, float fonteMaxima) const;

private:
    TPonto NaFolha(TPonto ponto) const;
    TRetangulo NaFolha(const TRetangulo& area) const;

    void PintarTexto(const TCaixa& caixa, const TRetangulo& area) const;
    void PintarBarras(const TCaixa& caixa, const TRetangulo& area) const;
    void PintarLogotipo(const TRetangulo& area) const;
    void PintarLinha(const TCaixa& caixa, const TRetangulo& area) const;
    void PintarPilha(const TCaixa& caixa, const TRetangulo& area) const;
    void PintarTabela(const TCaixa& caixa, const TRetangulo& area) const;

    TFolha& folha_;
    const TLogotipo* logotipo_;
    TPonto origem_;
    float angulo_ = 0;
    float cosseno_ = 1;
    float seno_ = 0;
};

/// The box of a list that takes its spare height: the last that asks for it, or null.
const TCaixa* CaixaQueEstica(const std::vector<TCaixa>& caixas);

}  // namespace kzr::relatorio
