// make_help <pages folder> <output folder> <qhelpgenerator>
//
// Makes the program's help from its pages: the help file and its collection
// ("zbdata6.qch", "zbdata6.qhc") through qhelpgenerator, and the two manuals
// ("ZbDataUsersGuideV6.pdf", "ZBDATAReferenceManualV6.pdf"), all written into
// the output folder (the program folder). Ends with 1 and a line on standard
// error when a page is missing or a file cannot be written.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTextStream>
#include <iostream>
#include <stdexcept>

#include "common/help/help_topics.h"
#include "tools/make_help/help_book.h"

namespace {

bool writeText(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    file.write(text.toUtf8());
    return file.flush();
}

// The made file takes the place of the shipped one in one step.
bool replaceWith(const QString& from, const QString& to) {
    QFile::remove(to + ".new");
    if (!QFile::copy(from, to + ".new")) return false;
    QFile::remove(to);
    return QFile::rename(to + ".new", to);
}

int fail(const std::string& why) {
    std::cerr << "make_help: " << why << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 4) return fail("usage: make_help <pages folder> <output folder> <qhelpgenerator>");
    const QString pagesFolder = QString::fromLocal8Bit(argv[1]);
    const QDir output(QString::fromLocal8Bit(argv[2]));
    const QString generator = QString::fromLocal8Bit(argv[3]);

    std::vector<zb::help::PageSource> pages;
    try {
        pages = zb::help::readPages(pagesFolder.toStdString());
    } catch (const std::exception& e) {
        return fail(e.what());
    }

    // The help project beside its pages, in a working folder of its own.
    const QString work = output.filePath(".make_help");
    QDir(work).removeRecursively();
    if (!QDir().mkpath(work)) return fail("cannot make " + work.toStdString());
    const QString stem = QString(zb::help::kHelpFile).chopped(4);
    for (const zb::help::PageSource& page : pages)
        if (!writeText(work + "/" + QString::fromStdString(page.name) + ".html", zb::help::pageHtml(page)))
            return fail("cannot write the page " + page.name);
    // The pictures the pages show, from beside the pages into the help
    // file's picture folder.
    const QString pictures = work + "/" + zb::help::kPictureFolder;
    if (!QDir().mkpath(pictures)) return fail("cannot make " + pictures.toStdString());
    for (const zb::help::PageSource& page : pages)
        for (const std::string& picture : zb::help::pictureFiles(page.markdown)) {
            const QString from =
                pagesFolder + "/../" + zb::help::kPictureFolder + "/" + QString::fromStdString(picture);
            const QString to = pictures + "/" + QString::fromStdString(picture);
            if (!QFile::exists(to) && !QFile::copy(from, to))
                return fail("the picture " + picture + " is missing");
        }
    if (!writeText(work + "/" + stem + ".qhp", zb::help::helpProject(pages)) ||
        !writeText(work + "/" + stem + ".qhcp", zb::help::collectionProject()))
        return fail("cannot write the help project");

    QProcess run;
    run.setWorkingDirectory(work);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(generator, {stem + ".qhcp", "-o", zb::help::kHelpCollection});
    if (!run.waitForFinished(-1) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        return fail("qhelpgenerator failed: " + run.readAll().toStdString());
    for (const char* file : {zb::help::kHelpFile, zb::help::kHelpCollection})
        if (!replaceWith(work + "/" + file, output.filePath(file)))
            return fail(std::string("cannot write ") + file);

    const std::pair<zb::help::Manual, const char*> manuals[] = {
        {zb::help::Manual::UsersGuide, zb::help::kUsersGuideFile},
        {zb::help::Manual::ReferenceManual, zb::help::kReferenceManualFile}};
    for (const auto& [manual, file] : manuals) {
        const QString made = work + "/" + file;
        if (!zb::help::writeManual(manual, pages, made) || !replaceWith(made, output.filePath(file)))
            return fail(std::string("cannot write ") + file);
    }
    QDir(work).removeRecursively();
    return 0;
}
