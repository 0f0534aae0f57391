/*
 * Turns a finished DataSet into files on disk: the loose files first, then the archive packed from
 * the files marked inArchive, then the XML table. Finish runs these steps in that order and stops
 * at the first failure, so the table is written only after the loose files and the archive. The
 * two builder functions work from the file list alone and touch no disk.
 */
#include "datagen/finish.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdio>

#include "datagen/zip_writer.h"

namespace datagen {

const char* const kArchivePath = "Zantrio.dat";
const char* const kFileTablePath = "Zantrio.xml";

namespace {

bool Listed(const DataFile& f) { return !f.group.empty(); }

}  // namespace

Bytes MakeFileTable(const std::vector<DataFile>& files, const std::string& archivePath) {
    TiXmlDocument document;
    // LinkEndChild hands each node to its parent, which deletes it, so nothing here is freed by
    // hand.
    document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    TiXmlElement* root = new TiXmlElement("files");
    root->SetAttribute("res_path", "");
    root->SetAttribute("dat_path", archivePath.c_str());
    document.LinkEndChild(root);

    std::vector<std::string> groups;
    for (const DataFile& f : files)
        if (Listed(f) && std::find(groups.begin(), groups.end(), f.group) == groups.end()) groups.push_back(f.group);

    for (const std::string& group : groups) {
        // With "fonts/a.png" and "fonts/b.png" in group "fonts", the group's path is "fonts/" and
        // the files are listed as "a.png" and "b.png". One file of the group elsewhere clears the
        // prefix, and all its files keep their full paths.
        std::string prefix = group + "/";
        bool shared = true;
        for (const DataFile& f : files)
            if (f.group == group && f.path.compare(0, prefix.size(), prefix) != 0) shared = false;
        if (!shared) prefix.clear();

        TiXmlElement* element = new TiXmlElement("group");
        element->SetAttribute("name", group.c_str());
        element->SetAttribute("path", prefix.c_str());
        root->LinkEndChild(element);
        for (const DataFile& f : files) {
            if (f.group != group) continue;
            TiXmlElement* file = new TiXmlElement("file");
            file->SetAttribute("label", f.label.c_str());
            // The prefix is empty or known to start every path of this group, so substr never
            // begins past the end.
            file->SetAttribute("path", f.path.substr(prefix.size()).c_str());
            element->LinkEndChild(file);
        }
    }
    TiXmlPrinter printer;
    printer.SetIndent("  ");
    document.Accept(&printer);
    return ToBytes(printer.Str());
}

std::vector<ZipEntry> ArchiveEntries(const std::vector<DataFile>& files) {
    std::vector<ZipEntry> entries;
    for (const DataFile& f : files)
        if (f.inArchive) entries.push_back(ZipEntry{f.path, f.bytes});
    return entries;
}

bool Finish(const DataSet& set) {
    for (const DataFile& f : set.Files()) {
        if (f.loose && !WriteFile(set.Folder() + "/" + f.path, f.bytes)) {
            fprintf(stderr, "datagen: cannot write <%s>\n", f.path.c_str());
            return false;
        }
    }
    for (const DataFile& f : set.Files()) {
        // The reader takes a zero CRC for a folder, so an empty file could
        // never be found in the archive.
        if (!f.loose && f.bytes.empty()) {
            fprintf(stderr, "datagen: <%s> is empty and cannot live only in the archive\n", f.path.c_str());
            return false;
        }
    }
    std::vector<ZipEntry> entries = ArchiveEntries(set.Files());
    Bytes archive = MakeStoredZip(entries);
    // An empty result is taken as failure, so nothing is written in that case.
    if (archive.empty()) {
        fprintf(stderr, "datagen: the archive <%s> cannot hold %zu entries\n", kArchivePath, entries.size());
        return false;
    }
    if (!WriteFile(set.Folder() + "/" + kArchivePath, archive)) {
        fprintf(stderr, "datagen: cannot write <%s>\n", kArchivePath);
        return false;
    }
    if (!WriteFile(set.Folder() + "/" + kFileTablePath, MakeFileTable(set.Files(), kArchivePath))) {
        fprintf(stderr, "datagen: cannot write <%s>\n", kFileTablePath);
        return false;
    }
    return true;
}

}  // namespace datagen
