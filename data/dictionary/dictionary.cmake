# The converters' dictionaries: those of the datasets are generated for each manual, those of the block layout copied.
find_package(Python3 3.10 REQUIRED COMPONENTS Interpreter)

set(source ${CMAKE_CURRENT_LIST_DIR})
set(templates ${KZRNFE_DATA_DIR}/Templates)
add_custom_command(
    OUTPUT ${templates}/vm60/Conversor/NFeDataSets.xml
    COMMAND Python3::Interpreter ${source}/generate.py dictionaries ${templates}
    DEPENDS ${source}/generate.py ${source}/fields.txt ${source}/records.txt
    COMMENT "Generating the dataset dictionaries")
foreach(block Cabecalho Detalhe Rodape)
    configure_file(${source}/dic${block}.txt ${templates}/Conversor/dic${block}.txt COPYONLY)
endforeach()

add_custom_target(dictionaries DEPENDS ${templates}/vm60/Conversor/NFeDataSets.xml)
add_dependencies(data dictionaries)
