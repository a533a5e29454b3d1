# Writes a C++ source that registers the bytes of IN as the resource NAME.
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" n)
math(EXPR bytes "${n} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" body "${body}")
file(WRITE ${OUT} "// Generated from ${IN}; do not edit.\n#include \"vcl/resources.h\"\nnamespace {\nconst unsigned char data[] = {\n${body}0};\nconst vcl::ResourceRegistration reg(\"${NAME}\", data, ${bytes});\n}\n// Referenced so that static libraries keep this object.\nextern \"C\" void outbox_resource_${IDENT}() {}\n")
