// The audit of a document through the validator.

#include "brax/validator.h"
#include "foundation/toolbox.h"
#include "nfe/nfe.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kzr {

TkzrQuorvex& TkzrCustomNFe::ChecarComponenteAuditor() {
    return *ContarFalha("ChecarComponenteAuditor", [&] {
        if (!ComponenteAuditor) Falhar("Componente Quorvex não instanciado");
        return ComponenteAuditor;
    });
}

std::string TkzrNFe::AuditarXml(std::string_view xml, std::string_view complemento, std::string_view servidor,
                                bool exibirRegras, bool exibirResposta) {
    RegistrarTelemetria("AuditarXml");
    return ContarFalha("AuditarXML", [&] {
        auto& auditor = ChecarComponenteAuditor();
        const auto templates = RemoverPastaVersao(DiretorioTemplates());
        const auto ini = TIniFile::Abrir(LocalizarSemCaixa(JuntarCaminho(templates, "Auditor/AuditorConfig.ini")));
        auditor.HeigthHtml = ini.ReadInteger("AUDITOR", "HeightHtml", 500);
        auditor.WidthHtml = ini.ReadInteger("AUDITOR", "WidthHtml", 500);
        auditor.Estagio = esProducao;
        auditor.CodigoProduto = 1;
        auditor.Servidor = servidor;
        auditor.TipoResposta = trJSON;
        auditor.LinguagemResposta = tlJavaScript;
        auditor.ExibirRegrasValidacao = exibirRegras;

        const auto completar = [](std::string& pasta, std::string padrao) {
            if (pasta.empty()) pasta = std::move(padrao);
        };
        completar(auditor.DiretorioEsquemas, RemoverPastaVersao(DiretorioEsquemas()));
        completar(auditor.DiretorioTemplates, templates);
        completar(auditor.DiretorioRegras, IncluirBarra(JuntarCaminho(templates, "Auditor/Regras")));
        completar(auditor.DiretorioLogErro, DiretorioLogErro());
        if (!CriarDiretorio(auditor.DiretorioRegras)) {
            Falhar("Diretório para regras não encontrado. %s", auditor.DiretorioRegras);
        }

        auto resposta = auditor.Validar(xml, complemento);
        auditor.TotalRejeicao = std::to_string(Contar(resposta, kRejeicao));
        if (exibirResposta) auditor.Metodo15(resposta);
        return resposta;
    });
}

}  // namespace kzr
