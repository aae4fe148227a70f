#!/bin/bash
# Unpacks Debian's libraries for another processor into a folder, to build the
# tests against and run them on: the toolkit's core, GUI (with its offscreen
# platform), widgets, printing and test libraries, its headers and CMake files,
# and every library they load.
#
#   sysroot.sh ARCH DIR    (ARCH as Debian names it: arm64, s390x)
#
# The libraries end up in DIR/root; nothing is installed on the machine. apt
# works on a package state of its own in DIR/apt, with the machine's sources.
# Multiarch packages would have to match the machine's own versions, and
# Debian's security archive builds no s390x packages for this release: once
# the machine takes a security update, s390x libraries no longer install
# beside it. A folder of their own holds them whatever the machine runs.
#
# A DIR made before from the same package list is left as it is.
set -eu
arch=$1
dir=$(realpath -m "$2")

# The toolkit's CMake files, headers and platform definitions (mkspecs) come
# alone: the rest of what they depend on is its programs (moc, rcc: the
# machine's own serve) and modules nothing here builds against. The OpenGL
# development files are what the GUI module's CMake files ask for. The printing
# library's headers come alone too: its development package would bring the C
# library's headers, which the cross compiler has its own of.
headers=(qt6-base-dev qmake6 libcups2-dev)
libraries=(libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6test6 libstdc++6
    libgl-dev libglx-dev libopengl-dev libcups2)
stamp="$arch: ${headers[*]} ${libraries[*]}"
if [ -f "$dir/stamp" ] && [ "$(cat "$dir/stamp")" = "$stamp" ]; then
    exit 0
fi

rm -rf "$dir"
state="$dir/apt"
root="$dir/root"
mkdir -p "$state/lists/partial" "$state/archives/partial" "$root"
: >"$state/status"
apt_get() {
    apt-get -qq -o APT::Architecture="$arch" -o APT::Architectures="$arch" \
        -o Dir::State="$state" -o Dir::State::status="$state/status" -o Dir::Cache="$state" "$@"
}
apt_get update
apt_get install --download-only --no-install-recommends --yes "${libraries[@]}"
# Downloaded where apt keeps its partial files, which its download user may write.
(cd "$state/archives/partial" && apt_get download "${headers[@]}" && mv ./*.deb ..)

for package in "$state"/archives/*.deb; do
    dpkg-deb -x "$package" "$root"
done
# A link to an absolute path means that path inside the folder.
find "$root" -lname '/*' | while read -r link; do
    target=$(readlink "$link")
    ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$root$target")" "$link"
done

# The machine's fonts serve, as they do its own builds: qemu looks in the folder
# first, so the folder keeps none. Font caches the machine has none of for this
# processor are written into DIR, not among the machine's.
rm -rf "$root/usr/share/fonts"
cat >"$root/etc/fonts/conf.d/00-cache-in-folder.conf" <<END
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>$dir/fontconfig</cachedir>
</fontconfig>
END
echo "$stamp" >"$dir/stamp"
