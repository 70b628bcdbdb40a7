# The report templates. Each folder gets the files that its templates include, so that it can be copied by itself.
function(kzr_reports folder)
    foreach(name ${ARGN})
        configure_file(reports/${name} ${KZRNFE_DATA_DIR}/Templates/${folder}/${name} COPYONLY)
    endforeach()
endfunction()

foreach(manual vm30 vm40 vm50 vm50a vm60)
    # The DPEC component has a templates folder of its own.
    foreach(folder ${manual}/Danfe ${manual}/DPEC/Danfe)
        kzr_reports(${folder} retrato.rtm paisagem.rtm simplificado.rtm RetratoCanc.rtm resumo.rtm
                    danfe.inc ficha.inc comum.inc)
    endforeach()
endforeach()
kzr_reports(cce/Impressao ModeloCCe.rtm ficha.inc comum.inc)
