# Writes the .deb's machine-readable copyright file (/usr/share/doc/zorvel/copyright): the
# paragraphs of .reuse/dep5, which name every source file's licence, then one License paragraph
# for each licence they name. Debian ships GPL-3 and CC0-1.0 in /usr/share/common-licenses, so
# those paragraphs point there; CC-BY-SA-4.0 is not among them, so its full text is included.
# cmake -DSOURCE_DIR=... -DOUTPUT=... -P deb_copyright.cmake
file(READ ${SOURCE_DIR}/.reuse/dep5 dep5)
string(REGEX REPLACE "\n+$" "" dep5 "${dep5}")

# A licence text as the body of a License field: every line indented by one space, an empty line
# written as " ." (Debian control-file syntax). Worked on as one string, as the text holds ';'.
file(READ ${SOURCE_DIR}/LICENSES/CC-BY-SA-4.0.txt ccbysa)
string(REGEX REPLACE "[ \t\r]+\n" "\n" ccbysa "${ccbysa}")
string(REGEX REPLACE "^\n+" "" ccbysa "${ccbysa}")
string(REGEX REPLACE "\n+$" "" ccbysa "${ccbysa}")
string(REPLACE "\n" "\n " ccbysa "\n${ccbysa}")
while(ccbysa MATCHES "\n \n")
    string(REPLACE "\n \n" "\n .\n" ccbysa "${ccbysa}")
endwhile()

file(WRITE ${OUTPUT} "${dep5}

License: GPL-3.0-or-later
 This program is free software: you can redistribute it and/or modify it under the terms of the
 GNU General Public License as published by the Free Software Foundation, either version 3 of the
 License, or (at your option) any later version.
 .
 This program is distributed in the hope that it will be useful, but WITHOUT ANY WARRANTY; without
 even the implied warranty of MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE. See the GNU
 General Public License for more details.
 .
 On Debian systems, the complete text of the GNU General Public License version 3 can be found in
 /usr/share/common-licenses/GPL-3.

License: CC0-1.0
 To the extent possible under law, the authors have dedicated all copyright and related and
 neighboring rights to these files to the public domain worldwide. They are distributed without
 any warranty.
 .
 On Debian systems, the complete text of the CC0 1.0 Universal license can be found in
 /usr/share/common-licenses/CC0-1.0.

License: CC-BY-SA-4.0${ccbysa}
")
