// make-data-file: turns a plain-text tagline file into a data file with the
// program's own import and save, as "jestomat TEXTFILE CREATE" does at exit,
// and reads the result back as the program would at start, so that a file
// the program would refuse is never shipped.
//
//   make-data-file TEXTFILE DATAFILE
#include <cstdio>

#include "store/tagline_store.h"

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-data-file TEXTFILE DATAFILE\n");
        return 2;
    }
    const char *textFile = argv[1];
    const char *dataFile = argv[2];

    TaglineStore imported;
    if (!imported.ImportText(textFile)) {
        std::fprintf(stderr, "make-data-file: cannot read the taglines of %s\n", textFile);
        return 1;
    }
    if (!imported.SaveDataFile(dataFile)) {
        std::fprintf(stderr, "make-data-file: cannot write %s\n", dataFile);
        return 1;
    }
    TaglineStore loaded;
    if (!loaded.LoadDataFile(dataFile) || loaded.Count != imported.Count) {
        std::fprintf(stderr, "make-data-file: the program would refuse %s (%u taglines)\n",
                     dataFile, static_cast<unsigned>(imported.Count));
        std::remove(dataFile);
        return 1;
    }
    return 0;
}
