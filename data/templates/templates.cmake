# The template files of the manuals up to 5.0, and the audit's settings.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(templates ${KZRNFE_DATA_DIR}/Templates)
add_custom_command(
    OUTPUT ${templates}/evento_epec.xml
    COMMAND Python3::Interpreter -B ${CMAKE_CURRENT_LIST_DIR}/generate.py ${templates} ${CMAKE_CXX_COMPILER}
    DEPENDS templates/generate.py schemas/manuals.py ${PROJECT_SOURCE_DIR}/src/foundation/template_documents.cpp
            ${PROJECT_SOURCE_DIR}/src/foundation/template_events.cpp
    COMMENT "Laying out the templates of the older manuals")
configure_file(templates/AuditorConfig.ini ${templates}/Auditor/AuditorConfig.ini COPYONLY)
file(MAKE_DIRECTORY ${templates}/Auditor/Regras)

add_custom_target(template_files DEPENDS ${templates}/evento_epec.xml)
add_dependencies(data template_files)
