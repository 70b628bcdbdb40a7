/*
 * kzrnfe: issues Brazilian electronic invoices (NF-e).
 *
 * Texts     Arguments are zero-terminated UTF-16; null is the empty text. A text result is null when it is empty.
 *           Otherwise the host owns it and frees it with kzrLiberarTexto; its length in bytes stands in the 32 bits
 *           before it (on Windows it is a BSTR, and SysFreeString serves too).
 * Errors    A failing function throws: a std::exception on Linux, a structured exception on Windows. A host that cannot
 *           catch calls kzrUsarExcecoes(0) once; a failing function then returns null or zero. Either way
 *           GetUltimoErro tells what happened. A rejection by the tax authority is no failure: it is the answer, and
 *           its cStat says so.
 * Threads   Any number of threads may call at once. Each call runs on the caller's thread, reads its INI file anew and
 *           shares no setting with another; the last error is the thread's own.
 * ini       The path of the settings file; empty for nfeConfig.ini in the application folder.
 * modo      1 for normal emission, 2 for the SCAN contingency of the older manuals.
 * uint8_t   Unless said otherwise, a flag: 0 is false.
 */
#ifndef KZRNFE_H
#define KZRNFE_H

#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#ifdef _WIN32
/* The code of the structured exception that a failing function raises. */
#define KZR_CODIGO_DA_EXCECAO 0xE04B5A52
#define KZR_CALL __stdcall
#ifdef KZRNFE_BUILDING
#define KZR_API __declspec(dllexport)
#else
#define KZR_API
#endif
#else
#define KZR_CALL
#define KZR_API __attribute__((visibility("default")))
#endif

#if defined(_WIN32) && defined(__GNUC__)
#define KZR_CALL_REGISTERS __attribute__((regparm(3)))
#else
#define KZR_CALL_REGISTERS
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- The host's side ---- */

/* Frees a text result; null is allowed. */
KZR_API void KZR_CALL kzrLiberarTexto(char16_t* texto);
/* 1 (the default): a failing function throws. 0: it returns null or zero. For the whole process. */
KZR_API void KZR_CALL kzrUsarExcecoes(int32_t ligado);
/* "Class, message" when the thread's last call failed, else null. Reading it does not clear it. */
KZR_API char16_t* KZR_CALL GetUltimoErro(void);

/* ---- Preparing invoices ---- */

/* The 44-character access key. The default INI file must exist: its manual version decides the layout. */
KZR_API char16_t* KZR_CALL CalculaChaveNFe(const char16_t* emissao, const char16_t* codigoUF, const char16_t* documento,
                                           const char16_t* modelo, const char16_t* serie, const char16_t* numero,
                                           const char16_t* codigoNumerico, const char16_t* tipoEmissao);
/* The infNFe element of each invoice in a text, or in the file it names. modalidade: 1 KD5, 2 the authority's TXT;
   any other raises. versaoEsquema: a package such as "pl_010e", or null for the manual version's. The last two are not
   read. */
KZR_API char16_t* KZR_CALL ConverterLoteParaXml(const char16_t* texto, const char16_t* ini, int32_t modalidade,
                                                const char16_t* versaoEsquema, const void* reservado1,
                                                const void* reservado2);
/* Each infNFe element of the text, up to 50, as a signed NFe element. */
KZR_API char16_t* KZR_CALL AssinarNota(const char16_t* lote, const char16_t* ini, int32_t modo);
/* Fails when the batch is empty or larger than MaxSizeLoteEnvio. */
KZR_API void KZR_CALL ValidarTamanhoArquivoEnvio(const char16_t* lote, const char16_t* ini);
/* Runs the checks of a send and returns the enviNFe document that would go out. */
KZR_API char16_t* KZR_CALL ValidarLoteParaEnvio(const char16_t* numeroLote, const char16_t* lote, const char16_t* ini);
/* The text of an XML template, such as "pedido_status.xml"; a name that no manual has raises. */
KZR_API char16_t* KZR_CALL LoadTemplate(const char16_t* nome, const char16_t* ini);

/* ---- The authority's services; each returns the authority's answer ---- */

KZR_API char16_t* KZR_CALL StatusDoServico(const char16_t* ini, int32_t modo);
/* Sends signed invoices. The answer holds the receipt number (nRec) for ConsultarRecibo. */
KZR_API char16_t* KZR_CALL EnviarNF(const char16_t* numeroLote, const char16_t* lote, uint8_t compactar,
                                    const char16_t* ini, int32_t modo);
/* Sends one signed invoice and, when it is authorised, writes <key>-nfe.xml in the distribution folder. */
KZR_API char16_t* KZR_CALL EnviarNFSincrono(const char16_t* numeroLote, const char16_t* lote, uint8_t compactar,
                                            const char16_t* ini, int32_t modo);
/* The result of a batch; writes <key>-nfe.xml for each invoice authorised. */
KZR_API char16_t* KZR_CALL ConsultarRecibo(const char16_t* recibo, const char16_t* ini, int32_t modo);
/* The state of an invoice. After a send that got no answer, this writes the <key>-nfe.xml that is missing. */
KZR_API char16_t* KZR_CALL ConsultarNF(const char16_t* chave, const char16_t* ini, int32_t modo);
/* A taxpayer's entry in a state's register. tipoDocumento is "CNPJ", "CPF" or "IE"; an empty uf is the INI file's. */
KZR_API char16_t* KZR_CALL ConsultarCadastro(const char16_t* documento, const char16_t* tipoDocumento,
                                             const char16_t* uf, const char16_t* ini, int32_t modo);
KZR_API char16_t* KZR_CALL ConsultarGTIN(const char16_t* gtin, const char16_t* ini);
/* Voids a range of numbers and writes <id>-inut.xml. ano has two digits; id is not read, since it is computed. */
KZR_API char16_t* KZR_CALL InutilizarNF(const char16_t* id, const char16_t* ano, const char16_t* documento,
                                        const char16_t* modelo, const char16_t* serie, const char16_t* numeroInicial,
                                        const char16_t* numeroFinal, const char16_t* justificativa, const char16_t* ini,
                                        int32_t modo);
/* The id of that voiding; nothing is sent. */
KZR_API char16_t* KZR_CALL CalculaChaveInutilizacao(const char16_t* ano, const char16_t* documento,
                                                    const char16_t* modelo, const char16_t* serie,
                                                    const char16_t* numeroInicial, const char16_t* numeroFinal,
                                                    const char16_t* ini);

/* ---- Printing ---- */

/* Prints a DANFE, a cancellation or a summary (docs/danfe.md). In this family xml is the document or the path of its
 * file; an empty modelo is the configured template, an empty impressora the default printer; ignorado is not read. */
KZR_API void KZR_CALL ImprimirDanfe(const char16_t* ignorado, const char16_t* xml, const char16_t* modelo,
                                    const char16_t* ini, const char16_t* impressora);
/* Opens it in the desktop's viewer. */
KZR_API void KZR_CALL VisualizarDanfe(const char16_t* ignorado, const char16_t* xml, const char16_t* modelo,
                                      const char16_t* ini);
/* Opens its template in the desktop's editor. */
KZR_API void KZR_CALL EditarModeloDanfe(const char16_t* ignorado, const char16_t* xml, const char16_t* modelo,
                                        const char16_t* ini);
/* Writes it as HTML for formato 2, else as PDF. An empty arquivo opens the save dialog, here and below. */
KZR_API void KZR_CALL ExportarDanfe(const char16_t* ignorado, const char16_t* xml, const char16_t* modelo,
                                    int32_t formato, const char16_t* ini, const char16_t* arquivo);
/* The DANFE of an invoice not yet authorised, marked as worthless: in the viewer, and as PDF. */
KZR_API void KZR_CALL PreverDanfe(const char16_t* xml, const char16_t* modelo, const char16_t* ini);
KZR_API void KZR_CALL ExportarPreverDanfe(const char16_t* xml, const char16_t* modelo, const char16_t* arquivo,
                                          const char16_t* ini);
/* Prints every *.xml under a folder or, given diretorioPdf, writes a PDF of each there. A file that fails goes to the
 * error log, and the call goes on; so do files of subfolders that would share one PDF name, none of which is written.
 * A folder that links lead to more than once is read once. */
KZR_API void KZR_CALL ImprimirDanfeXmlDiretorio(const char16_t* diretorio, const char16_t* modelo,
                                                const char16_t* diretorioPdf, const char16_t* impressora,
                                                const char16_t* ini);
/* The DANFE of an invoice issued under EPEC, with the protocol and the time of the event's registration. */
KZR_API void KZR_CALL ImprimirEPEC(const char16_t* xml, const char16_t* protocolo, const char16_t* dataHora,
                                   const char16_t* modelo, const char16_t* impressora, const char16_t* ini);
KZR_API void KZR_CALL VisualizarEPEC(const char16_t* xml, const char16_t* protocolo, const char16_t* dataHora,
                                     const char16_t* modelo, const char16_t* ini);
KZR_API void KZR_CALL ExportarEPEC(const char16_t* xml, const char16_t* protocolo, const char16_t* dataHora,
                                   const char16_t* modelo, int32_t formato, const char16_t* arquivo,
                                   const char16_t* ini);
/* The 36 digits of the second barcode of an invoice, given as XML, on a security form (tpEmis 2 or 5); else null. */
KZR_API char16_t* KZR_CALL CalcularCodigoBarrasNFeOffline(const char16_t* xml, const char16_t* ini);

/* ---- Events and DF-e distribution ---- */

/* Each event returns the answer of the authority; see docs/events.md. An empty dhEvento is now and an empty fusoHorario
 * "-03:00". cOrgao is the state's IBGE code unless said otherwise. */

/* Sends a correction letter and, when it is registered, writes <key>-cce.xml. */
KZR_API char16_t* KZR_CALL EnviarCCe(const char16_t* chNFe, const char16_t* xCorrecao, const char16_t* dhEvento,
                                     const char16_t* cOrgao, const char16_t* idLote, int32_t nSeqEvento,
                                     const char16_t* fusoHorario, const char16_t* ini);
/* The letter's unsigned infEvento; nothing is sent. */
KZR_API char16_t* KZR_CALL MontarXmlCCe(const char16_t* chNFe, const char16_t* xCorrecao, const char16_t* dhEvento,
                                        const char16_t* cOrgao, int32_t nSeqEvento, const char16_t* fusoHorario,
                                        const char16_t* ini);
/* Each infEvento of the XML as a signed evento. */
KZR_API char16_t* KZR_CALL AssinarCCe(const char16_t* xml, const char16_t* ini);
/* The Id of that letter's event; nSeqEvento is 1 to 20. */
KZR_API char16_t* KZR_CALL GerarIdCCe(const char16_t* chNFe, int32_t nSeqEvento, const char16_t* ini);
/* These four take a registered letter: its <key>-cce.xml, as a path or as XML. An empty impressora is the default. */
KZR_API void KZR_CALL ImprimirCCe(const char16_t* xml, const char16_t* impressora, const char16_t* ini);
KZR_API void KZR_CALL VisualizarCCe(const char16_t* xml, const char16_t* ini);
KZR_API void KZR_CALL EditarModeloCCe(const char16_t* xml, const char16_t* ini);
/* HTML when arquivo ends in ".htm" or ".html", else PDF. An empty one opens a save dialog. */
KZR_API void KZR_CALL ExportarCCe(const char16_t* xml, const char16_t* arquivo, const char16_t* ini);
/* Cancels the invoice authorised under nProt and writes <key>-caneve.xml. */
KZR_API char16_t* KZR_CALL CancelarNFeEvento(const char16_t* chNFe, const char16_t* nProt, const char16_t* xJust,
                                             const char16_t* dhEvento, const char16_t* fusoHorario, const char16_t* ini,
                                             int32_t nSeqEvento, int32_t modo);
/* The same in a batch of that number. */
KZR_API char16_t* KZR_CALL CancelarNFeEventoIdLote(const char16_t* chNFe, const char16_t* nProt, const char16_t* xJust,
                                                   const char16_t* dhEvento, const char16_t* fusoHorario,
                                                   const char16_t* ini, int32_t nSeqEvento, const char16_t* idLote);
/* tipo: 1 confirmation, 2 awareness, 3 not recognised, 4 not carried out, which alone takes xJust. documento is the
 * recipient's CNPJ or CPF; reservado is not read. */
KZR_API char16_t* KZR_CALL EnviarManifestacaoDestinatario(int32_t tipo, const char16_t* chNFe,
                                                          const char16_t* documento, const char16_t* xJust,
                                                          const char16_t* dhEvento, const char16_t* fusoHorario,
                                                          const char16_t* ini, int32_t nSeqEvento,
                                                          const char16_t* reservado);
/* An unsigned batch with one EPEC event for each invoice of xmlEnvio, which must hold at least one. fusoHorario
 * must be given. */
KZR_API char16_t* KZR_CALL MontarEPEC(const char16_t* idLote, const char16_t* xmlEnvio, const char16_t* dhEvento,
                                      const char16_t* fusoHorario, const char16_t* ini);
/* That batch with its events signed. */
KZR_API char16_t* KZR_CALL AssinarEPEC(const char16_t* lote, const char16_t* ini);
/* Sends the signed batch and writes <key>-epec.xml for each event registered. */
KZR_API char16_t* KZR_CALL EnviarEPEC(const char16_t* lote, const char16_t* ini);
/* Proof of delivery; cOrgao is 91. nDoc and xNome are the receiver's, the position is optional, and the image is a
 * path or Base64. tpAutor is a number: 1 for the issuer. */
KZR_API char16_t* KZR_CALL EnviarComprovanteEntrega(const char16_t* chNFe, const char16_t* cOrgao,
                                                    const char16_t* dhEvento, const char16_t* idLote,
                                                    const char16_t* cOrgaoAutor, const char16_t* dhEntrega,
                                                    const char16_t* verAplic, const char16_t* fusoHorario,
                                                    const char16_t* nDoc, const char16_t* xNome, const char16_t* latGPS,
                                                    const char16_t* longGPS, const char16_t* imagemComprovante,
                                                    int32_t nSeqEvento, uint8_t tpAutor, const char16_t* ini);
/* Cancels the proof registered under nProtEvento. */
KZR_API char16_t* KZR_CALL CancelarComprovanteEntrega(const char16_t* idLote, const char16_t* chNFe,
                                                      const char16_t* nProtEvento, const char16_t* cOrgao,
                                                      const char16_t* cOrgaoAutor, const char16_t* verAplic,
                                                      const char16_t* dhEvento, const char16_t* fusoHorario,
                                                      int32_t nSeqEvento, uint8_t tpAutor, const char16_t* ini);
/* A delivery that failed; cOrgao is 92. tpMotivo is a number: 1 receiver not found, 2 refused, 3 no such address,
 * 4 another, told in xJustMotivo. */
KZR_API char16_t* KZR_CALL EnviarInsucessoEntrega(const char16_t* chNFe, const char16_t* cOrgao,
                                                  const char16_t* dhEvento, const char16_t* idLote,
                                                  const char16_t* cOrgaoAutor, const char16_t* dhTentativaEntrega,
                                                  const char16_t* verAplic, const char16_t* fusoHorario,
                                                  const char16_t* nTentativa, const char16_t* latGPS,
                                                  const char16_t* longGPS, const char16_t* imagemComprovante,
                                                  const char16_t* xJustMotivo, int32_t nSeqEvento, uint8_t tpMotivo,
                                                  const char16_t* ini);
/* Cancels the failure registered under nProtEvento. */
KZR_API char16_t* KZR_CALL CancelarInsucessoEntrega(const char16_t* idLote, const char16_t* chNFe,
                                                    const char16_t* nProtEvento, const char16_t* cOrgao,
                                                    const char16_t* cOrgaoAutor, const char16_t* verAplic,
                                                    const char16_t* dhEvento, const char16_t* fusoHorario,
                                                    int32_t nSeqEvento, const char16_t* ini);
/* One payment of the invoice; cOrgao is 92. Of its values only tPag, vPag and dPag must be given. */
KZR_API char16_t* KZR_CALL EnviarConciliacaoFinanceira(
    const char16_t* chNFe, const char16_t* cOrgao, const char16_t* verAplic, const char16_t* dhEvento,
    const char16_t* idLote, const char16_t* fusoHorario, int32_t nSeqEvento, const char16_t* indPag,
    const char16_t* tPag, const char16_t* xPag, const char16_t* vPag, const char16_t* dPag, const char16_t* cnpjPag,
    const char16_t* ufPag, const char16_t* cnpjIF, const char16_t* tBand, const char16_t* cAut,
    const char16_t* cnpjReceb, const char16_t* ufReceb, const char16_t* ini);
/* Cancels the payment registered under nProtEvento. */
KZR_API char16_t* KZR_CALL CancelarConciliacaoFinanceira(const char16_t* chNFe, const char16_t* cOrgao,
                                                         const char16_t* verAplic, const char16_t* dhEvento,
                                                         const char16_t* idLote, const char16_t* fusoHorario,
                                                         int32_t nSeqEvento, const char16_t* nProtEvento,
                                                         const char16_t* ini);
/* Lets a CNPJ or CPF download the invoice; cOrgao is 91. tpAutor is a number: 1 issuer, 2 recipient, 3 carrier.
 * tpAutorizacao is 1 when that party may pass the access on, else 0. */
KZR_API char16_t* KZR_CALL EnviarAtorInteressado(const char16_t* chNFe, const char16_t* cOrgao,
                                                 const char16_t* dhEvento, const char16_t* idLote,
                                                 const char16_t* cOrgaoAutor, const char16_t* documentoAutorizado,
                                                 const char16_t* verAplic, int32_t nSeqEvento, uint8_t tpAutor,
                                                 uint8_t tpAutorizacao, const char16_t* fusoHorario,
                                                 const char16_t* ini);
/* Adds an item to the thread's next extension request with that INI file, up to the 990 that a request takes. On
 * Windows the three arguments go in the registers EAX, EDX and ECX. */
KZR_API void KZR_CALL_REGISTERS AdicionarItens(const char16_t* numItem, const char16_t* qtdeItem, const char16_t* ini);
/* Asks for more time for those items, which the request spends, sent or refused. tpEvento "111500" is the first
 * term and any other the second; reservado is not read. */
KZR_API char16_t* KZR_CALL EnviarPedidoProrrogacao(const char16_t* idLote, const char16_t* chNFe, const char16_t* nProt,
                                                   const char16_t* dhEvento, const char16_t* cOrgao,
                                                   const char16_t* tpEvento, int32_t nSeqEvento,
                                                   const char16_t* fusoHorario, const char16_t* reservado,
                                                   const char16_t* ini);
/* Cancels the request of that sequence. tpEvento "111500" or "111502" is the first term and any other the second. */
KZR_API char16_t* KZR_CALL CancelarPedidoProrrogacao(const char16_t* idLote, const char16_t* chNFe,
                                                     const char16_t* nProt, const char16_t* dhEvento,
                                                     const char16_t* tpEvento, int32_t nSeqEvento,
                                                     const char16_t* fusoHorario, const char16_t* ini);
/* The documents that concern a CNPJ or CPF: those after nsu (15 digits, or "0"), or only that one. */
KZR_API char16_t* KZR_CALL ConsultarDistribuicaoDFe(const char16_t* ini, const char16_t* codigoUF,
                                                    const char16_t* documento, const char16_t* nsu,
                                                    uint8_t somenteEsteNsu);
/* The document of one key, which is also saved as <key>-nfe.xml in the downloads folder. */
KZR_API char16_t* KZR_CALL ConsultarDistribuicaoDFeChave(const char16_t* codigoUF, const char16_t* documento,
                                                         const char16_t* chNFe, const char16_t* ini);
/* Unpacks the documents of such an answer into diretorio; empty for DFe in the distribution folder. */
KZR_API void KZR_CALL TratarXMLRetornoDFe(const char16_t* resposta, const char16_t* diretorio, const char16_t* ini);
/* The document in one docZip element: Base64 of gzip. */
KZR_API char16_t* KZR_CALL DescompactarXMLZip(const char16_t* docZip, const char16_t* ini);

/* ---- Distribution files and e-mail ---- */

/* Each of these thirteen rebuilds a distribution document from the logs of the request and of its answer, given as
 * paths or as XML; it returns the document and writes it to arquivoSaida. The invoice's is written only with
 * SalvarLogsEmDisco, and its answer may be that to the send, to the receipt query or to the invoice query. */
KZR_API char16_t* KZR_CALL GerarXMLEnvioDestinatario(const char16_t* chave, const char16_t* logPedido,
                                                     const char16_t* logRetorno, const char16_t* arquivoSaida,
                                                     const char16_t* ini);
KZR_API char16_t* KZR_CALL GerarXMLCancelamentoDestinatario(const char16_t* chave, const char16_t* logPedido,
                                                            const char16_t* logRetorno, const char16_t* arquivoSaida,
                                                            const char16_t* ini);
KZR_API char16_t* KZR_CALL GerarXMLInutilizacaoDestinatario(const char16_t* id, const char16_t* logPedido,
                                                            const char16_t* logRetorno, const char16_t* arquivoSaida,
                                                            const char16_t* ini);
/* Here id, the event's Id or its key, chooses among the events of a batch. */
KZR_API char16_t* KZR_CALL GerarXMLCCeDestinatario(const char16_t* id, const char16_t* logPedido,
                                                   const char16_t* logRetorno, const char16_t* arquivoSaida,
                                                   const char16_t* ini);
KZR_API char16_t* KZR_CALL GerarXMLManifestoDestinatario(const char16_t* id, const char16_t* logPedido,
                                                         const char16_t* logRetorno, const char16_t* arquivoSaida,
                                                         const char16_t* ini);
KZR_API char16_t* KZR_CALL GerarXMLEPECDestinatario(const char16_t* id, const char16_t* logPedido,
                                                    const char16_t* logRetorno, const char16_t* arquivoSaida,
                                                    const char16_t* ini);
KZR_API char16_t* KZR_CALL GerarXMLAtorInteressadoDestinatario(const char16_t* id, const char16_t* logPedido,
                                                               const char16_t* logRetorno, const char16_t* arquivoSaida,
                                                               const char16_t* ini);
KZR_API char16_t* KZR_CALL GerarXMLComprovanteEntregaDestinatario(const char16_t* id, const char16_t* logPedido,
                                                                  const char16_t* logRetorno,
                                                                  const char16_t* arquivoSaida, const char16_t* ini);
KZR_API char16_t* KZR_CALL GerarXMLCancelamentoComprovanteEntregaDestinatario(const char16_t* id,
                                                                              const char16_t* logPedido,
                                                                              const char16_t* logRetorno,
                                                                              const char16_t* arquivoSaida,
                                                                              const char16_t* ini);
KZR_API char16_t* KZR_CALL GerarXMLInsucessoEntregaDestinatario(const char16_t* id, const char16_t* logPedido,
                                                                const char16_t* logRetorno,
                                                                const char16_t* arquivoSaida, const char16_t* ini);
KZR_API char16_t* KZR_CALL GerarXMLCancelamentoInsucessoEntregaDestinatario(const char16_t* id,
                                                                            const char16_t* logPedido,
                                                                            const char16_t* logRetorno,
                                                                            const char16_t* arquivoSaida,
                                                                            const char16_t* ini);
KZR_API char16_t* KZR_CALL GerarXMLConciliacaoFinanceiraDestinatario(const char16_t* id, const char16_t* logPedido,
                                                                     const char16_t* logRetorno,
                                                                     const char16_t* arquivoSaida, const char16_t* ini);
KZR_API char16_t* KZR_CALL GerarXMLCancelamentoConciliacaoFinanceiraDestinatario(const char16_t* id,
                                                                                 const char16_t* logPedido,
                                                                                 const char16_t* logRetorno,
                                                                                 const char16_t* arquivoSaida,
                                                                                 const char16_t* ini);
/* 1 when an nfeProc fits the schema, its infNFe is what its signature signed, that signature verifies with the
 * certificate it carries, and its protocol is the one of that invoice. *erros gets a text result with what was found, a
 * line each. */
KZR_API uint8_t KZR_CALL ValidarArquivoXmlDestinatario(const char16_t* xmlOuArquivo, char16_t** erros,
                                                       const char16_t* ini);
/* E-mails the invoice, and its DANFE with AnexarDanfePDF, to EmailDestinatario (docs/email.md). With both logs empty,
 * here and in the next, the document is the one in the distribution folder. */
KZR_API void KZR_CALL EnviarNotaDestinatario(const char16_t* chave, const char16_t* logEnvio,
                                             const char16_t* logRetorno, const char16_t* ini);
/* E-mails the cancellation; an empty email is EmailDestinatario. */
KZR_API void KZR_CALL EnviarNotaCanceladaDestinatario(const char16_t* chave, const char16_t* logPedido,
                                                      const char16_t* logRetorno, const char16_t* email,
                                                      const char16_t* ini);
/* E-mails the files given, at least one of the first two; outrosAnexos holds paths between commas. A path with a
 * control character is refused. */
KZR_API void KZR_CALL EnviarNotaDestinatarioAnexos(const char16_t* arquivoPdf, const char16_t* arquivoXml,
                                                   const char16_t* outrosAnexos, const char16_t* ini);
/* E-mails a correction letter, and its printed form with AnexarDanfePDF. */
KZR_API void KZR_CALL EnviarCCeDestinatario(const char16_t* arquivoOuChave, const char16_t* ini);
/* Sends a test message: null when that worked, else the reason. */
KZR_API char16_t* KZR_CALL TestarEmailConfig(const char16_t* ini);
/* The address where the user authorises the e-mail account; for a null argument, the tokens of the INI file. */
KZR_API char16_t* KZR_CALL OAuth2AuthorizationRequest(const char16_t* redirecionamento, const char16_t* ini);
/* Trades the code that the same redirect address received for the lines RefreshToken=, AccessToken= and ExpireIn=.
 * codigo may be the whole address the browser went to, whose state must then be the one of the consent. */
KZR_API char16_t* KZR_CALL OAuth2AuthCodeToTokens(const char16_t* redirecionamento, const char16_t* codigo,
                                                  const char16_t* ini);

/* ---- DPEC contingency (manuals up to 5.0); the settings are those of section [DPEC] ---- */

/* An infDPEC element as a signed envDPEC document. */
KZR_API char16_t* KZR_CALL AssinarDPEC(const char16_t* declaracao, const char16_t* ini);
/* The whole SOAP answer, which holds the registration's number (nRegDPEC) and time (dhRegDPEC). An empty, unsigned
 * or larger than 500 KB declaration is refused. */
KZR_API char16_t* KZR_CALL EnviarDPEC(const char16_t* declaracaoAssinada, const char16_t* ini);
/* tipo 1 asks by access key, 2 by registration number; any other raises. */
KZR_API char16_t* KZR_CALL ConsultarDPEC(int32_t tipo, const char16_t* chaveOuRegistro, const char16_t* ini);
/* As the DANFE functions, for an invoice with that registration number (protocolo) and time. */
KZR_API void KZR_CALL ImprimirDanfeDPEC(const char16_t* xml, const char16_t* protocolo, const char16_t* dataHora,
                                        const char16_t* modelo, const char16_t* ini, const char16_t* impressora);
KZR_API void KZR_CALL VisualizarDanfeDPEC(const char16_t* xml, const char16_t* protocolo, const char16_t* dataHora,
                                          const char16_t* modelo, const char16_t* ini);
KZR_API void KZR_CALL EditarModeloDanfeDPEC(const char16_t* xml, const char16_t* protocolo, const char16_t* dataHora,
                                            const char16_t* modelo, const char16_t* ini);
/* It asks for no file: an empty arquivo fails. */
KZR_API void KZR_CALL ExportarDanfeDPEC(const char16_t* xml, const char16_t* protocolo, const char16_t* dataHora,
                                        const char16_t* modelo, int32_t formato, const char16_t* ini,
                                        const char16_t* arquivo);

/* ---- Utilities ---- */

KZR_API char16_t* KZR_CALL Versao(void);
/* The IBGE code of a state, such as 35 for "SP". */
KZR_API int32_t KZR_CALL ObterCodigoUF(const char16_t* uf);
KZR_API char16_t* KZR_CALL RemoverAcentos(const char16_t* texto);
/* The paths of the logs of one kind (docs/files.md) whose names hold the filter, joined by "|". */
KZR_API char16_t* KZR_CALL ListarLogs(int32_t tipo, const char16_t* filtro, const char16_t* ini);
KZR_API char16_t* KZR_CALL LerLog(const char16_t* arquivo);
/* The names in the certificate store, joined by "|". */
KZR_API char16_t* KZR_CALL ObterCertificados(const char16_t* ini);
/* -1 when the certificate was removed from the store, else 0. */
KZR_API int32_t KZR_CALL RemoverCertificado(const char16_t* nome);
/* The last day of the configured certificate, as dd/mm/yyyy. */
KZR_API char16_t* KZR_CALL GetVencimentoCertificado(const char16_t* ini);
/* A JSON report with one "Rejeição" for each fault of the document; exibirResposta also shows it. Without a servidor it
 * is checked here, against the schemas (docs/audit.md). The int16_t are flags; the sixth argument is not read. */
KZR_API char16_t* KZR_CALL AuditarXml(const char16_t* xml, const char16_t* complemento, const char16_t* servidor,
                                      int16_t exibirRegras, int16_t exibirResposta, const char16_t* ignorado,
                                      const char16_t* ini);
/* Asks the updater on port 3210 of this machine for a version. Options add up: 1 restart the application, 2 keep the
 * report templates, 4 show no progress. It follows no redirection, and waits for the answer unless
 * KZRNFE_UPDATER_TIMEOUT bounds the wait. */
KZR_API void KZR_CALL AtualizarVersao(const char16_t* versao, int32_t opcoes, const char16_t* ini);

/* ---- Obsolete: each always fails, naming the function to use instead, and reads only ini and modo ---- */

KZR_API void KZR_CALL CancelarNF(const char16_t*, const char16_t*, const char16_t*, const char16_t* ini, int32_t modo);
KZR_API void KZR_CALL GerarNotasAleatorias(int32_t, const char16_t*, const char16_t* ini);
KZR_API void KZR_CALL ValidarLoteItem(const char16_t*, const char16_t*, const char16_t* ini);
KZR_API void KZR_CALL ConsultarNFeDestinadas(int32_t, int32_t, const char16_t*, const char16_t* ini);
KZR_API void KZR_CALL DownloadNFe(const char16_t*, const char16_t* ini, const char16_t*);
KZR_API void KZR_CALL VisualizarDanfeLog(const char16_t*, const char16_t* ini);
KZR_API void KZR_CALL EmailDanfe(const char16_t*, const char16_t*, const char16_t*, const char16_t* ini);

#ifdef __cplusplus
}
#endif

#endif
