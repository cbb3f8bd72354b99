#pragma once

// The local time zone of the process.
namespace fuseauhoraire {

// Without TZ in the environment, the C library looks at /etc/localtime again
// (a file system call) at every local-time conversion Qt asks for, and a
// page of ten thousand stays asks for tens of thousands of them after each
// save. Naming the system's own zone file when TZ is not set makes the first
// read the only one; the zone is the same. A TZ already set (even empty) is
// kept. Call
// before the QApplication exists.
void nommerFuseauSysteme();

} // namespace fuseauhoraire
