#include "datasets/converter.h"

#include "datasets/converters/blocks.h"
#include "datasets/converters/input.h"
#include "datasets/converters/json.h"
#include "datasets/converters/kd5.h"
#include "datasets/converters/txt.h"
#include "foundation/exceptions.h"
#include "platform/encoding.h"
#include "platform/files.h"

namespace kzr {

std::string TkzrNFeConverter::Converter(std::string_view texto, std::string_view versaoLayout, TModalidade modalidade,
                                        TVersaoEsquema versaoEsquema, bool usarDatasetExportacao) const {
    if (modalidade < mdBlocos || modalidade > mdJSON) {
        throw EkzrNFEConvertDateException("Layout de Conversão Inválido.", DiretorioLogErro);
    }
    std::string doArquivo;
    const auto conteudo = ArquivoExiste(texto) ? std::string_view(doArquivo = LerArquivo(texto)) : SemBom(texto);
    if (modalidade == mdBlocos)
        return TkzrNFeConvDic("\\Templates", versaoLayout, DiretorioLogErro).Converter(conteudo);

    const auto* dicionario = usarDatasetExportacao ? "NFeDataSets_Exportacao.xml" : "NFeDataSets.xml";
    TkzrNFeDataSets dataSets(versaoEsquema, LocalizarDicionario(Diretorio, dicionario, DiretorioLogErro),
                             DiretorioLogErro);
    if (modalidade == mdTXT) return TkzrNFeRecToDs(dataSets).Converter(conteudo);
    TkzrNFeConvTXTDataSet kd5(dataSets);
    return modalidade == mdKD5 ? kd5.Converter(conteudo)
                               : kd5.Converter(ConverterJsonParaKd5(conteudo, DiretorioLogErro));
}

}  // namespace kzr
