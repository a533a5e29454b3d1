#pragma once
// Whole files in and out, bounded and safe: reads stop at a limit and take regular files only;
// writes go to a temporary file beside the target and replace it only when complete, so that
// a failed write (a full disk, a size limit) never leaves the old file truncated.
#include <cstddef>
#include <string>
#include <string_view>

namespace vcl::base {

// The largest inputs the programs read whole.
inline constexpr std::size_t kMaxDescriptionBytes = std::size_t{64} << 20;  // form descriptions
inline constexpr std::size_t kMaxScriptBytes = std::size_t{64} << 20;       // demo scripts
inline constexpr std::size_t kMaxPictureBytes = std::size_t{256} << 20;     // picture files

// The whole of a regular file; "-" reads standard input (with the same limit). Throws
// std::runtime_error: "cannot open 'PATH': REASON", "PATH: not a regular file" (folders,
// devices, FIFOs), "PATH: larger than N bytes", "cannot read 'PATH': REASON".
std::string readFile(const std::string& path, std::size_t limit);

// Writes bytes as the new content of path: into a temporary file in the same folder, flushed
// to disk, then renamed over path. On any error the temporary file is removed, path is left as
// it was, and std::runtime_error names the path and the reason. "-" writes to standard output;
// an existing target that is no regular file (a device, a FIFO) is written in place, since
// there is no file to keep; a folder is refused. A symbolic link is written through: the file
// it leads to is replaced (beside itself) and the link stays. The temporary is unnamed where
// the system has such files (O_TMPFILE), so a write killed midway leaves nothing; elsewhere
// its name stays within 255 bytes for any target and the temporaries of killed writes are
// removed by the next write of the same target.
void writeFileAtomic(const std::string& path, std::string_view bytes);

}  // namespace vcl::base
