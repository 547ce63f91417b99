// Saves texts in a loop through the program's own write until it is killed; the kill test starts it
// and kills it at random moments. Usage: save_loop <folder> <number of files>
// It goes on from the newest generation it finds, and prints "ready" once its loop has begun.
#include "SaveLoopText.h"

#include "store/FileError.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: save_loop <folder> <number of files>\n");
        return 2;
    }
    const QString folder = QFile::decodeName(argv[1]) + QLatin1Char('/');
    const int files = std::atoi(argv[2]);
    qint64 generation = 0;
    for (int i = 0; i < files; ++i) {
        try {
            generation = std::max(
                generation, saveloop::generationOf(store::readTextFile(folder + saveloop::fileName(i)).text));
        } catch (const store::FileError&) {
        }
    }
    std::puts("ready");
    std::fflush(stdout);
    for (;;) {
        ++generation;
        for (int i = 0; i < files; ++i)
            store::writeTextFile(folder + saveloop::fileName(i), saveloop::text(i, generation),
                                 saveloop::encoding(generation));
    }
}
