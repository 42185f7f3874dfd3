# Runs the layering check on the tree in arvore/ and expects it to fail naming each upward
# include of baixa/ (a header, a generated form, a generated package wrapper) and nothing else.
execute_process(COMMAND ${VERIFICA} ${ARVORE} RESULT_VARIABLE LiSaida OUTPUT_VARIABLE LsSaida)
message("${LsSaida}")
if(NOT LiSaida EQUAL 1)
  message(FATAL_ERROR "the check ended with ${LiSaida}, not 1")
endif()
foreach(LsEsperado
    "baixa/Baixa.cpp:2: includes \"Alta.h\" of alta/"
    "baixa/Baixa.cpp:4: includes \"ui_TelaAlta.h\" of alta/"
    "baixa/Baixa.cpp:5: includes \"Pkgalta.h\" of alta/"
    "3 include(s) against the layers")
  string(FIND "${LsSaida}" "${LsEsperado}" LiPosicao)
  if(LiPosicao EQUAL -1)
    message(FATAL_ERROR "missing from the output: ${LsEsperado}")
  endif()
endforeach()
