# Writes OUT, a C++ source defining one `extern const char NAME[]` per input
# file, holding that file's bytes. Called with -DOUT=... -DINPUTS=name=path|name=path...
string(REPLACE "|" ";" INPUTS "${INPUTS}")
set(body "// Generated from the files under data/; do not edit.\nnamespace kav34::embedded {\n")
foreach(pair IN LISTS INPUTS)
  string(REPLACE "=" ";" parts "${pair}")
  list(GET parts 0 name)
  list(GET parts 1 path)
  file(READ "${path}" content)
  string(APPEND body "extern const char ${name}[] = R\"kav34data(${content})kav34data\";\n")
endforeach()
string(APPEND body "}  // namespace kav34::embedded\n")
file(WRITE "${OUT}.tmp" "${body}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
