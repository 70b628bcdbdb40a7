# What the web services need: the configuration, the server lists and the schemas of the requests.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

add_custom_command(OUTPUT ${KZRNFE_DATA_DIR}/nfeConfig.ini
                   COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/nfeConfig.ini ${KZRNFE_DATA_DIR}
                   DEPENDS nfeConfig.ini)
add_custom_command(OUTPUT ${KZRNFE_DATA_DIR}/nfeServidoresHom.ini
                   COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/servers/generate.py ${KZRNFE_DATA_DIR}
                   DEPENDS servers/generate.py servers/authorisers.ini)
add_custom_command(OUTPUT ${KZRNFE_DATA_DIR}/Esquemas/vm60/Mapping.txt
                   COMMAND Python3::Interpreter -B ${CMAKE_CURRENT_SOURCE_DIR}/schemas/generate.py ${KZRNFE_DATA_DIR}/Esquemas
                   DEPENDS schemas/generate.py schemas/manuals.py schemas/xsd.py)

add_custom_target(service_data DEPENDS ${KZRNFE_DATA_DIR}/nfeConfig.ini ${KZRNFE_DATA_DIR}/nfeServidoresHom.ini
                                       ${KZRNFE_DATA_DIR}/Esquemas/vm60/Mapping.txt)
add_dependencies(data service_data)
