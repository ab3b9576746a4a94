# Writes the bytes of INPUT as a C++ array named NAME, with its size in
# NAME##Size, into OUTPUT: cmake -DINPUT=... -DOUTPUT=... -DNAME=... -P
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n"
       bytes "${bytes}")
file(WRITE ${OUTPUT}
  "// Made at build time from ${INPUT}.\n"
  "namespace canvas::detail {\n"
  "extern const unsigned char ${NAME}[];\n"
  "extern const unsigned ${NAME}Size;\n"
  "const unsigned char ${NAME}[] = {\n${bytes}\n};\n"
  "const unsigned ${NAME}Size = ${size};\n"
  "}  // namespace canvas::detail\n")
